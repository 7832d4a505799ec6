#include "foundation/export/TDialogoArquivo.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {
TDialogoArquivo::TManipulador& Manipulador()
{
    static TDialogoArquivo::TManipulador m;
    return m;
}

QString Mostrar(const TOpcoesDialogoArquivo& o)
{
    QFileDialog dialogo(QApplication::activeWindow(), o.Titulo, o.PastaInicial, TDialogoArquivo::FiltroQt(o.Filtro));
    const bool salvar = o.Modo == TOpcoesDialogoArquivo::Salvar;
    dialogo.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(o.ExtensaoPadrao);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !o.ConfirmarSobrescrita);
    if (!o.NomeInicial.isEmpty())
        dialogo.selectFile(o.NomeInicial);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}
} // namespace

QString TDialogoArquivo::Executar(const TOpcoesDialogoArquivo& opcoes)
{
    QString r = Manipulador() ? Manipulador()(opcoes) : Mostrar(opcoes);
    if (!r.isEmpty() && !opcoes.ExtensaoPadrao.isEmpty() && QFileInfo(r).suffix().isEmpty())
        r += QLatin1Char('.') + opcoes.ExtensaoPadrao;
    return r;
}

void TDialogoArquivo::DefinirManipulador(TManipulador m) { Manipulador() = std::move(m); }

QString TDialogoArquivo::FiltroQt(const QString& filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        r.append(QStringLiteral("%1 (%2)").arg(partes[i], padroes));
    }
    return r.join(QLatin1String(";;"));
}
