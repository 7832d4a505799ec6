#pragma once
// Counts the Esc presses and releases that reach a control (an Esc that cancelled a wait must
// reach nothing else).
#include <QObject>

class QWidget;

class TContadorEsc : public QObject {
public:
    explicit TContadorEsc(QWidget* controle);
    int Escs() const { return FEscs; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int FEscs = 0;
};
