#pragma once
// A code filter of a report: an edit for the code with a lookup button ("...") beside it and
// a label for the name the code stands for. The window decides what the button looks up and
// which name the label shows; the field tells it when the button is clicked, when the edit is
// left for another control of the window and when its text changes.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TCampoCodigo : public QWidget {
    Q_OBJECT
public:
    TCampoCodigo(const QString& nome, const QString& dica, QWidget* parent = nullptr);

    QLineEdit* Edit;
    QPushButton* Botao;
    QLabel* Rotulo;

    // The edit's text as a whole number (blanks around it ignored); 0 when it is not one.
    int Codigo() const;

Q_SIGNALS:
    void Pesquisar();
    void Saiu();
    void Alterado();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
