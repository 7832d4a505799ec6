#pragma once
// The release notes window: a list of versions; choosing one shows its release date and
// notes. The notes are held in the program; a descendant fills the three parallel lists.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TFrmNotasVersaoPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNotasVersaoPadrao(QWidget* parent = nullptr);

    QComboBox* CbVersao;
    QLineEdit* EdtDtLiberacao;
    QPlainTextEdit* MmNotas;

    // Entry i of the three lists describes the same version.
    QStringList Versao;
    QStringList DtLiberacao; // "dd/mm/yyyy"
    QStringList Notas;

    void CbVersaoClick();
    int ExibirModal();
};
