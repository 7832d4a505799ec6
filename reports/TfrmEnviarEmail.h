#pragma once
// The e-mail export's dialog: recipients, subject, message, attachment format and, when
// the station's settings need one that is not stored, the server's password.
#include "shell/TfrmPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TExportacaoEmail;

class TfrmEnviarEmail : public TfrmPadrao {
    Q_OBJECT
public:
    void Preparar(const TExportacaoEmail& exportacao, const QString& assunto);

    QLineEdit* EdtPara;
    QLineEdit* EdtAssunto;
    QPlainTextEdit* MemMensagem;
    QComboBox* CbFormato;
    QLabel* LblSenha;
    QLineEdit* EdtSenha;
    QPushButton* BtnEnviar;
    QPushButton* BtnCancelar;

protected:
    friend class TfrmPadrao;
    explicit TfrmEnviarEmail(TSessao& sessao, QWidget* parent = nullptr);
    void FormCreate() override;
};
