/*
 * Shows a Qt file dialog for opening or saving, or passes the options to an installed handler
 * instead, then completes the chosen path. Two function-local statics persist across calls: the
 * handler set by DefinirManipulador and the folder of the last chosen file. PastaInicial prefers
 * that folder over the caller's while it still exists. The Qt-drawn dialog gets a locale-aware
 * proxy model and columns widened to fit its texts.
 */
#include "foundation/export/TDialogoArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {
TDialogoArquivo::TManipulador& Manipulador()
{
    static TDialogoArquivo::TManipulador m;
    return m;
}

QString& UltimaPasta()
{
    static QString pasta;
    return pasta;
}

// Qt's file list writes sizes and dates in the workstation's regional settings, English ones
// on a station without any; the program's own locale (TAplicacao) writes them as its other
// windows do.
class TModeloArquivosLocal : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (papel == Qt::DisplayRole && arquivos && indice.isValid()) {
            const QModelIndex origem = mapToSource(indice);
            // In QFileSystemModel, column 1 is the size and column 3 the modification date;
            // folders keep the source text for size.
            if (indice.column() == 1 && !arquivos->isDir(origem))
                return QLocale().formattedDataSize(arquivos->size(origem));
            if (indice.column() == 3)
                return QLocale().toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(indice, papel);
    }
};

// Qt sizes the columns of its file list for English texts ("Size", "10/29/81 02:02PM"): each
// column as wide as its caption under the style and a long value in the program's locale.
void AjustarColunas(QFileDialog& dialogo)
{
    // "treeView" is the object name of the detail list inside Qt's own widget dialog; without it,
    // nothing is resized.
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista)
        return;
    QHeaderView* cabecalho = lista->header();
    const QFontMetrics medida(lista->font());
    const QLocale local;
    // Indexed by column: no sample for the name, then long samples of a size near a terabyte, a
    // type text and a short-format date and time.
    const QString exemplos[] = {QString(), local.formattedDataSize(1023LL * 1024 * 1024 * 1023),
                                QStringLiteral("Planilha do Microsoft Excel"),
                                local.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    for (int c = 0; c < cabecalho->count(); ++c) {
        const QString exemplo = c < 4 ? exemplos[c] : QString();
        // Adds 24 pixels of margin to the sample's text width; a column that is already wider is
        // never narrowed.
        const int largura = std::max(cabecalho->sectionSizeHint(c), medida.horizontalAdvance(exemplo) + 24);
        if (cabecalho->sectionSize(c) < largura)
            cabecalho->resizeSection(c, largura);
    }
    // and, once it shows (laid out), the dialog wide enough to show them all, the date included,
    // within the screen
    QTimer::singleShot(0, &dialogo, [&dialogo, lista, cabecalho] {
        const int falta = cabecalho->length() - lista->viewport()->width();
        if (falta <= 0)
            return;
        int largura = dialogo.width() + falta + 4;
        if (const QScreen* tela = dialogo.screen())
            largura = std::min(largura, tela->availableGeometry().width() * 9 / 10);
        if (largura > dialogo.width())
            dialogo.resize(largura, dialogo.height());
    });
}

QString Mostrar(const TOpcoesDialogoArquivo& o)
{
    QFileDialog dialogo(QApplication::activeWindow(), o.Titulo, TDialogoArquivo::PastaInicial(o),
                        TDialogoArquivo::FiltroQt(o.Filtro));
    // The non-native dialog is required, because the proxy model and the column widths act only on
    // Qt's own widgets.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new TModeloArquivosLocal(&dialogo));
    const bool salvar = o.Modo == TOpcoesDialogoArquivo::Salvar;
    dialogo.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(o.ExtensaoPadrao);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !o.ConfirmarSobrescrita);
    if (!o.NomeInicial.isEmpty())
        dialogo.selectFile(o.NomeInicial);
    AjustarColunas(dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}
} // namespace

QString TDialogoArquivo::Executar(const TOpcoesDialogoArquivo& opcoes)
{
    QString r = Manipulador() ? Manipulador()(opcoes) : Mostrar(opcoes);
    // The extension is added only when the name has none: "relatorio" with ExtensaoPadrao "csv"
    // becomes "relatorio.csv", while "relatorio.txt" stays as it is.
    if (!r.isEmpty() && !opcoes.ExtensaoPadrao.isEmpty() && QFileInfo(r).suffix().isEmpty())
        r += QLatin1Char('.') + opcoes.ExtensaoPadrao;
    if (!r.isEmpty())
        UltimaPasta() = QFileInfo(r).absolutePath();
    return r;
}

QString TDialogoArquivo::PastaInicial(const TOpcoesDialogoArquivo& opcoes)
{
    if (!UltimaPasta().isEmpty() && QFileInfo(UltimaPasta()).isDir())
        return UltimaPasta();
    return opcoes.PastaInicial;
}

void TDialogoArquivo::DefinirManipulador(TManipulador m) { Manipulador() = std::move(m); }

QString TDialogoArquivo::FiltroQt(const QString& filtro)
{
    // Converts "Description|*.a;*.b|..." into Qt's "Description (*.a *.b);;..." form; a trailing
    // unpaired part is dropped.
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        r.append(QStringLiteral("%1 (%2)").arg(partes[i], padroes));
    }
    return r.join(QLatin1String(";;"));
}
