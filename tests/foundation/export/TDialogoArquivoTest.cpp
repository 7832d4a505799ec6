#include "foundation/export/TDialogoArquivo.h"

#include "foundation/startup/TAplicacao.h"
#include "support/TAmbienteTeste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

#include <gtest/gtest.h>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs `dentro` on the real file dialog once it shows (from inside its own event loop); what
// `dentro` does must end the dialog (accept or reject). The dialog's answer is returned.
QString ComODialogo(const TOpcoesDialogoArquivo& o, const std::function<void(QFileDialog&)>& dentro)
{
    TDialogoArquivo::DefinirManipulador({});
    auto* espera = new QTimer;
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, espera, [espera, dentro] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        dentro(*dialogo);
        if (dialogo->isVisible()) { // a failure, not a test that waits forever
            ADD_FAILURE() << "the dialog stayed open";
            dialogo->reject();
        }
    });
    espera->start();
    return TDialogoArquivo::Executar(o);
}

// The rows Qt's file list shows under the dialog's folder, once it has read them and the
// details of `arquivo` (its size comes later than its name): name -> row.
QMap<QString, int> Linhas(QTreeView& lista, int esperadas, const QString& arquivo)
{
    QMap<QString, int> r;
    const auto completo = [&] {
        return r.size() >= esperadas && r.contains(arquivo)
               && !lista.model()->index(r.value(arquivo), 1, lista.rootIndex()).data().toString().isEmpty();
    };
    for (int tentativa = 0; tentativa < 400 && !completo(); ++tentativa) {
        QTest::qWait(25);
        r.clear();
        const QModelIndex raiz = lista.rootIndex(); // the folder's, once the list has gone there
        for (int i = 0; i < lista.model()->rowCount(raiz); ++i)
            r.insert(lista.model()->index(i, 0, raiz).data().toString(), i);
    }
    return r;
}

TEST(TDialogoArquivoTest, FilterPairsBecomeQtFilters)
{
    EXPECT_EQ(TDialogoArquivo::FiltroQt("Planilha Excel|*.xls"), "Planilha Excel (*.xls)");
    EXPECT_EQ(TDialogoArquivo::FiltroQt("Imagem JPG|*.jpg|Todos|*.jpg;*.jpeg"), "Imagem JPG (*.jpg);;Todos (*.jpg *.jpeg)");
    EXPECT_EQ(TDialogoArquivo::FiltroQt(""), "");
}

TEST(TDialogoArquivoTest, TheDefaultExtensionIsAddedOnlyWhenTheNameHasNone)
{
    struct {
        const char* Resposta;
        const char* Extensao;
        const char* Esperado;
    } casos[] = {
        {"/tmp/consulta", "xls", "/tmp/consulta.xls"},
        {"/tmp/consulta.xls", "xls", "/tmp/consulta.xls"},
        {"/tmp/consulta.csv", "xls", "/tmp/consulta.csv"},
        {"/tmp/pasta.v2/consulta", "xls", "/tmp/pasta.v2/consulta.xls"},
        {"/tmp/consulta", "", "/tmp/consulta"},
        {"", "xls", ""}, // cancelled
    };
    for (const auto& c : casos) {
        TOpcoesDialogoArquivo recebidas;
        TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
            recebidas = o;
            return QString::fromUtf8(c.Resposta);
        });
        TOpcoesDialogoArquivo o;
        o.Titulo = "Salvar";
        o.ExtensaoPadrao = QString::fromUtf8(c.Extensao);
        EXPECT_EQ(TDialogoArquivo::Executar(o), QString::fromUtf8(c.Esperado)) << c.Resposta;
        EXPECT_EQ(recebidas.Titulo, "Salvar");
    }
    TDialogoArquivo::DefinirManipulador({});
}

} // namespace

TEST(TDialogoArquivoTest, OnAStationWithoutRegionalSettingsTheDialogSpeaksPortuguese)
{
    const QLocale antes;
    TAplicacao::AplicarLocale(QLocale::c()); // a station started under C.UTF-8
    ASSERT_EQ(QLocale().name(), "pt_BR");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Notas Fiscais"));
    QFile pdf(pasta.filePath("relatorio.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(QByteArray(2560, 'x'));
    pdf.flush(); // written before the time is set, or closing would set it again
    const QDateTime alterado(QDate(2024, 3, 5), QTime(14, 7));
    ASSERT_TRUE(pdf.setFileTime(alterado, QFileDevice::FileModificationTime));
    pdf.close();

    // the dialog opens where a path was last chosen: here
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return pasta.filePath("x.pdf"); });
    TDialogoArquivo::Executar(TOpcoesDialogoArquivo());
    TOpcoesDialogoArquivo o;
    o.Titulo = "Exportar";
    o.PastaInicial = pasta.path();
    o.Filtro = "Documento PDF|*.pdf";
    o.NomeInicial = "relatorio.pdf";
    QString tipoPasta, data, tamanho, cabecalhos, estreitas;
    ComODialogo(o, [&](QFileDialog& d) {
        auto* lista = d.findChild<QTreeView*>("treeView");
        if (!lista) {
            d.reject();
            return;
        }
        d.setViewMode(QFileDialog::Detail);
        const QMap<QString, int> linhas = Linhas(*lista, 2, "relatorio.pdf");
        const QModelIndex raiz = lista->rootIndex();
        const QAbstractItemModel* m = lista->model();
        tipoPasta = m->index(linhas.value("Notas Fiscais", -1), 2, raiz).data().toString();
        tamanho = m->index(linhas.value("relatorio.pdf", -1), 1, raiz).data().toString();
        data = m->index(linhas.value("relatorio.pdf", -1), 3, raiz).data().toString();
        // every caption whole under the style, and the date column as wide as a date
        QHeaderView* h = lista->header();
        QStringList titulos;
        for (int c = 0; c < h->count(); ++c) {
            titulos << m->headerData(c, Qt::Horizontal).toString();
            if (h->sectionSize(c) < h->sectionSizeHint(c))
                estreitas += titulos.last() + " ";
        }
        if (h->sectionSize(3) < QFontMetrics(lista->font()).horizontalAdvance(data) + 8)
            estreitas += "(data) ";
        // the dialog opens wide enough for every column (within nine tenths of the screen: the
        // test's screen is 800 pixels wide)
        if (h->length() > lista->viewport()->width() && d.width() < d.screen()->availableGeometry().width() * 9 / 10)
            estreitas += QStringLiteral("(%1 de %2 à vista) ").arg(lista->viewport()->width()).arg(h->length());
        cabecalhos = titulos.join('|');
        QTest::qWait(50);
        d.grab().save(PastaTelas() + "TDialogoArquivo.png");
        d.reject();
    });
    QLocale::setDefault(antes);

    EXPECT_EQ(tipoPasta, "Pasta");
    EXPECT_EQ(data, "05/03/2024 14:07");
    EXPECT_EQ(tamanho, "2,50 KiB");
    EXPECT_EQ(cabecalhos, "Nome|Tamanho|Tipo|Data de modificação");
    EXPECT_EQ(estreitas, "");
}

TEST(TDialogoArquivoTest, TheDialogStartsInTheLastFolderUsed)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString proposta = raiz.filePath("proposta"), usada = raiz.filePath("usada"), escolhida = raiz.filePath("escolhida");
    for (const QString& p : {proposta, usada, escolhida})
        ASSERT_TRUE(QDir().mkpath(p));
    TOpcoesDialogoArquivo o;
    o.Titulo = "Exportar Consulta";
    o.PastaInicial = proposta;
    o.Filtro = "Planilha Excel|*.xls";
    o.ExtensaoPadrao = "xls";
    const auto abertaEm = [&] {
        QString r;
        ComODialogo(o, [&](QFileDialog& d) {
            r = d.directory().absolutePath();
            d.reject();
        });
        return r;
    };

    // a path chosen (here answered by a handler, which still gets the caller's folder) ...
    QString recebida;
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& x) {
        recebida = x.PastaInicial;
        return usada + "/consulta";
    });
    EXPECT_EQ(TDialogoArquivo::Executar(o), usada + "/consulta.xls");
    EXPECT_EQ(recebida, proposta);
    // ... is where the next dialog opens, not the caller's folder
    EXPECT_EQ(abertaEm(), usada);

    // the next path chosen moves it on; a cancel does not
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return escolhida + "/vendas.xls"; });
    TDialogoArquivo::Executar(o);
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return QString(); });
    EXPECT_EQ(TDialogoArquivo::Executar(o), "");
    EXPECT_EQ(abertaEm(), escolhida);

    // a folder that no longer exists gives way to the caller's
    ASSERT_TRUE(QDir(escolhida).removeRecursively());
    EXPECT_EQ(abertaEm(), proposta);
    TDialogoArquivo::DefinirManipulador({});
}

