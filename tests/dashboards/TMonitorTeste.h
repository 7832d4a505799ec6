#pragma once
// Fixture of the dispatch monitor's tests: a fresh database with a small dispatch floor, every
// data module, a session, a fixed clock (31/01/2024 14:05) and modal windows answered by the
// test in place of a user.
#include "support/TAmbienteTeste.h"

#include "shell/TSessao.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class TFrmMonitorExpedicao;

class TMonitorTeste : public TAmbienteTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dispatch floor of 31/01/2024 (and one order of 30/01/2024):
    // routes 3 ZONA NORTE, 4 ZONA SUL, 5 CENTRO, 7 LITORAL; clients 10 and 14 on route 3,
    // 11 on route 4, 12 on route 5, 13 on route 7; orders of the 31st: 5001-5003 finished
    // (loads 701-703), 5004-5006 in dispatch (loads 704-706), 5007 and 5011 in progress
    // (5007 on load 707), 5008 released, 5009 not started, 5010 cancelled; loads 701-707 in
    // statuses 7 down to 1; two volumes per order, two product lines per volume.
    static const char* const Piso;
    // Creates the database with the floor and the picking mask, and the data modules.
    void PrepararBanco();
    TFrmMonitorExpedicao* CriarMonitor();

    // Answers for the next modal windows, in order.
    void Responder(std::function<int(QWidget&)> resposta) { FRespostas.append(std::move(resposta)); }
    // Lines of the program's log that contain the text.
    int LinhasLog(const QString& texto) const;

    std::unique_ptr<TSessao> Sessao;

private:
    QList<std::function<int(QWidget&)>> FRespostas;
};
