#pragma once
// The about box: the module and its version, beside the product's logo and legal notice.
#include <QDialog>

class QLabel;

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(const QString& versao, QWidget* parent = nullptr);

    QLabel* lblModulo;
    QLabel* lblVersao;
    QLabel* lblDireitos;     // composed at creation: the years run to the current one
    QLabel* lblReservados;

    int ExibirModal();

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
};
