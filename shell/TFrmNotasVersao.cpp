/*
 * Fills the base dialog's three parallel lists from a constant table, one entry per release in
 * table order, and then loads the version names into the combo box.
 */
#include "shell/TFrmNotasVersao.h"

#include <QComboBox>

TFrmNotasVersao::TFrmNotasVersao(QWidget* parent) : TFrmNotasVersaoPadrao(parent)
{
    // The literals hold accented text, hence fromUtf8 below. Their lines are separated by CR LF or
    // by lone CRs, which the base dialog turns into line breaks when it shows them.
    const struct {
        const char* versao;
        const char* data;
        const char* notas;
    } notas[] = {
        {"3.0.18.9", "29/03/2021",
         "  1 - BUG: Entrada - Análise de CheckIn: Quando o mês virgente era Março(03) o calculo do período "
         "anterior(Fevereiro) apresentava erro.\r\n  2 - Melhoria: Entrada - Desempenho do CheckIn: Visão Sintética "
         "e Analítica da Área de CheckIn, com uma medição por usuário/Setor."},
        {"3.0.18.4", "08/03/2021",
         "  1 - BUG: Relatórios - Indicador Separação Fracionado: Quando aplicado filtro por setor, estava gerando um "
         "erro.\r\r  2 - Melhoria: Sair - Notas da Versão: Lista de Acompanhamento de cada versão liberada e os "
         "respectivos impactos e soluções."},
    };
    for (const auto& n : notas) {
        Versao << QString::fromUtf8(n.versao);
        DtLiberacao << QString::fromUtf8(n.data);
        Notas << QString::fromUtf8(n.notas);
    }
    CbVersao->addItems(Versao);
    // No version starts selected, so the date and the notes stay empty until the user picks one.
    CbVersao->setCurrentIndex(-1);
}
