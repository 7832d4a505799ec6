#pragma once
// Watches the wait window while it lives: how many times it appeared, with a check run at each
// appearance (what was already done at that moment).
#include <QObject>

#include <functional>

class TObservadorAguarde : public QObject {
public:
    explicit TObservadorAguarde(std::function<void()> aoAparecer = {});
    ~TObservadorAguarde() override;
    int Aparicoes() const { return FAparicoes; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::function<void()> FAoAparecer;
    int FAparicoes = 0;
};
