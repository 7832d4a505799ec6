/*
 * Loads products from the shared product data module's queries into TProduto objects, runs the
 * product searches and listings, validates and saves a product's register with its history, and
 * formats storage addresses for display. The lookups share one path: TextoCodigo strips blanks,
 * NumeroCodigo turns the text into a code (0 when it is none), AbrirBusca runs a query by that
 * code and the text as EAN, and Ler builds the object from the open row. The queries live on
 * dmProduto, so each method closes the query, sets its parameters, opens it and closes it again.
 * Salvar runs Validar first. Validar compares FEndereco with FEnderecoAntigo, which Ler and Salvar
 * both set to the saved address.
 */
#include "model/receiving/TProduto.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/entity/TParametro.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/uListaCodigos.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TdmProduto.h"
#include "model/receiving/uEstoque.h"

#include <QHash>

#include <limits>
#include <optional>

namespace {
const QString CLASSE = QStringLiteral("TProduto");
const QString NAO_ENCONTRADO = QStringLiteral("Produto não encontrado!");

// The loader handed to both address members in the constructor, so each fetches its TEndereco by
// code when asked.
std::unique_ptr<TEndereco> EnderecoPorCodigo(int pCodigo) { return TEndereco::PegarEndereco(pCodigo); }

// The masks of the address display, read from the parameters the first time each is needed.
class TMascarasEndereco {
public:
    // Each mask is read from the parameters at most once per TMascarasEndereco object.
    // ListarEnderecos keeps one object for all its rows, so a listing reads each parameter only
    // once.
    QString Picking() { return Ler(FPicking, QStringLiteral("endMascaraPicking")); }
    QString Pallet() { return Ler(FPallet, QStringLiteral("endMascaraPallet")); }

private:
    // Once the optional holds a value it is returned as it is, even an empty text. The parameter
    // is not read again for this object.
    static QString Ler(std::optional<QString>& pValor, const QString& pNome)
    {
        if (!pValor)
            pValor = TParametro::PegarParametro(pNome);
        return *pValor;
    }
    std::optional<QString> FPicking;
    std::optional<QString> FPallet;
};

// A blank address comes back unchanged. With no type given, the legacy replenishment query
// decides: TIPO_REP "N" means pallet, and any other value means flowrack.
QString Formatar(const QString& pEndereco, const QString& pTipo, TMascarasEndereco& pMascaras)
{
    if (pEndereco.trimmed().isEmpty())
        return pEndereco;
    QString tipo = pTipo;
    if (tipo.trimmed().isEmpty()) {
        TQuery& q = *dmProduto->QryTipoRepLegado;
        q.Close();
        q.ParamByName(QStringLiteral("pLocalizacao")).Value = pEndereco;
        q.Open();
        tipo = q.FieldByName(QStringLiteral("TIPO_REP")).AsString() == QLatin1String("N") ? QStringLiteral("pallet")
                                                                                             : QStringLiteral("flowrack");
        q.Close();
    }
    // The first two characters choose the case. "01020304" gives "01", which reads as 1.
    const QString prefixo = pEndereco.left(2);
    // A flowrack address always gets the picking mask, whatever its prefix.
    if (tipo.compare(QLatin1String("flowrack"), Qt::CaseInsensitive) == 0)
        return AplicarMascaraEndereco(pEndereco, pMascaras.Picking());
    // Pallet addresses below the 77 prefix get the pallet mask. A prefix that is not a number
    // reads as 0, so it also gets the pallet mask. A pallet at "77123456" falls through to the
    // fixed texts below.
    if (tipo.compare(QLatin1String("pallet"), Qt::CaseInsensitive) == 0 && prefixo.toInt() < 77)
        return AplicarMascaraEndereco(pEndereco, pMascaras.Pallet());
    // The 77, 88 and 99 prefixes show as fixed texts. A type other than flowrack or pallet also
    // reaches these checks, and any address left over is returned unchanged.
    if (prefixo == QLatin1String("77"))
        return QStringLiteral("77.777.777");
    if (prefixo == QLatin1String("88"))
        return QStringLiteral("88.888.888");
    if (prefixo == QLatin1String("99"))
        return QStringLiteral("Área de Espera");
    return pEndereco;
}

// The text with its blanks removed, and the number it reads as (0 when it is none, or does not
// fit in 32 bits when pBits32).
QString TextoCodigo(const QString& pCodigo) { return RemoverEspacos(pCodigo); }

// PegarProduto and ProductFound read the code in 32 bits, and the other searches read it in 64. A
// 13-digit EAN such as "7891234567890" does not fit in 32 bits, so it gives code 0 and only the
// EAN parameter can match. In 64 bits it becomes the number itself.
qint64 NumeroCodigo(const QString& pTexto, bool pBits32)
{
    bool ok = false;
    const qint64 n = pBits32 ? pTexto.toInt(&ok) : pTexto.toLongLong(&ok);
    return ok ? n : 0;
}

// Runs a product lookup by code and EAN; the query is left open on its first row.
void AbrirBusca(TQuery& q, qint64 pCodigo, const QString& pTexto)
{
    // The query is shared on dmProduto and may still be open from an earlier call, including one
    // that raised before its own Close.
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigo;
    q.ParamByName(QStringLiteral("pEAN")).Value = pTexto;
    q.Open();
}

const char* const FiltrosSimples[] = {"cdProduto", "nmProduto", "cdFabricante", "cdProdutoControle", "Liquido",
                                      "cdEnderecoSetor"};
const char* const FiltrosNumericos[] = {"Embalagem", "Altura", "Largura", "Comprimento", "Volume", "Peso",
                                        "EstoqueMinimo", "EstoqueMaximo", "ValidadeMinimaEntrada",
                                        "ValidadeMinimaSaida"};
} // namespace

TProduto::TProduto() : FEndereco(&EnderecoPorCodigo), FEnderecoAntigo(&EnderecoPorCodigo) {}

// pComDatas reads the two minimum-validity dates only for queries that return them: PegarProduto
// passes true and PegarCadastro passes false. Liquido and ControlSNGPC count as true only when
// they are 1.
std::unique_ptr<TProduto> TProduto::Ler(const TQuery& q, bool pComDatas)
{
    auto inteiro = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsInteger(); };
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    auto p = std::make_unique<TProduto>();
    p->FCodigo = q.FieldByName(QStringLiteral("cdProduto")).AsLargeInt();
    p->FNome = texto("nmProduto");
    p->FEmbalagem = inteiro("Embalagem");
    p->FAltura = inteiro("Altura");
    p->FLargura = inteiro("Largura");
    p->FComprimento = inteiro("Comprimento");
    p->FVolume = inteiro("Volume");
    p->FPeso = inteiro("Peso");
    p->FLiquido = inteiro("Liquido") == 1;
    p->FEstoqueMinimo = inteiro("EstoqueMinimo");
    p->FEstoqueMaximo = inteiro("EstoqueMaximo");
    p->FValidadeMinimaEntrada = inteiro("ValidadeMinimaEntrada");
    p->FValidadeMinimaSaida = inteiro("ValidadeMinimaSaida");
    if (pComDatas) {
        p->FDataValidadeMinimaEntrada = q.FieldByName(QStringLiteral("dtValidadeMinimaEntrada")).AsDateTime();
        p->FDataValidadeMinimaSaida = q.FieldByName(QStringLiteral("dtValidadeMinimaSaida")).AsDateTime();
    }
    p->FEAN = texto("nmEAN");
    p->FQtdEAN = inteiro("qtEAN");
    p->FSNGPC = inteiro("ControlSNGPC") == 1;
    p->FFabricante = std::make_unique<TFabricante>(inteiro("cdFabricante"), texto("nmFabricante"));
    p->FControle = std::make_unique<TProdutoControle>(inteiro("cdProdutoControle"), texto("nmProdutoControle"));
    // Both address members take the saved address, so a product just read has no pending address
    // change for Validar.
    p->FEndereco.SetCodigo(inteiro("cdEndereco"));
    p->FEnderecoAntigo.SetCodigo(inteiro("cdEndereco"));
    return p;
}

// ---------------------------------------------------------------------------------------------
// Lookups

std::unique_ptr<TProduto> TProduto::PegarProduto(const QString& pCodigo)
{
    // The text is searched both as a code and as an EAN.
    const QString texto = TextoCodigo(pCodigo);
    TQuery& q = *dmProduto->qryPegarProduto;
    AbrirBusca(q, NumeroCodigo(texto, true), texto);
    // No row raises "Produto não encontrado!" before any field is read.
    if (q.IsEmpty())
        ErroSemPrefixo(CLASSE, NAO_ENCONTRADO);
    // Any std::exception while reading the fields is raised again as the class's error carrying
    // its message.
    try {
        auto p = Ler(q, true);
        q.Close();
        return p;
    } catch (const std::exception& e) {
        ErroSemPrefixo(CLASSE, MensagemDe(e));
    }
}

// The code comes from the CdProduto field of the open query, without the empty check the other
// lookups make and without raising "not found".
qint64 TProduto::ProductFound(const QString& pCodigo)
{
    const QString texto = TextoCodigo(pCodigo);
    TQuery& q = *dmProduto->QryProductFound;
    AbrirBusca(q, NumeroCodigo(texto, true), texto);
    const qint64 codigo = q.FieldByName(QStringLiteral("CdProduto")).AsLargeInt();
    q.Close();
    return codigo;
}

std::unique_ptr<TProduto> TProduto::PegarCadastro(const QString& pCodigo)
{
    const QString texto = TextoCodigo(pCodigo);
    TQuery& q = *dmProduto->qryPegarCadastro;
    // Unlike PegarProduto, the code is read in 64 bits here, so a long numeric code can match as a
    // code.
    AbrirBusca(q, NumeroCodigo(texto, false), texto);
    if (q.IsEmpty())
        ErroSemPrefixo(CLASSE, NAO_ENCONTRADO);
    std::unique_ptr<TProduto> p;
    try {
        p = Ler(q, false);
        q.Close();
    } catch (const std::exception& e) {
        ErroSemPrefixo(CLASSE, MensagemDe(e));
    }
    // p is always set here, because a failure in Ler raises from the catch. A second query adds
    // the product's stock and cross-docking totals.
    TQuery& e = *dmProduto->QryEstProd;
    e.Close();
    e.ParamByName(QStringLiteral("pCdProduto")).Value = p->FCodigo;
    e.Open();
    p->FQtdEstoque = e.FieldByName(QStringLiteral("QtdEstoque")).AsInteger();
    p->FQtdCrossDocking = e.FieldByName(QStringLiteral("QtdCrosDocking")).AsInteger();
    e.Close();
    return p;
}

// Only the code, the name and the EAN quantity are filled in, and the error texts carry their own
// reference codes.
std::unique_ptr<TProduto> TProduto::PegarProdutoConferencia(const QString& pCodigo)
{
    const QString texto = TextoCodigo(pCodigo);
    TQuery& q = *dmProduto->qryPegarProdutoConferencia;
    AbrirBusca(q, NumeroCodigo(texto, false), texto);
    if (q.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Informe esse Código: Vexa_789/112 Produto não encontrado!"));
    try {
        auto p = std::make_unique<TProduto>();
        p->FCodigo = q.FieldByName(QStringLiteral("cdProduto")).AsLargeInt();
        p->FNome = q.FieldByName(QStringLiteral("nmProduto")).AsString();
        p->FQtdEAN = q.FieldByName(QStringLiteral("QtdEAN")).AsInteger();
        q.Close();
        return p;
    } catch (const std::exception& e) {
        ErroSemPrefixo(CLASSE, QStringLiteral("Informe esse Código: Vexa_789/453 ") + MensagemDe(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Searches and listings

DataPacket TProduto::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pEndereco)
{
    const QString texto = TextoCodigo(pCodigo);
    const QString endereco = SomenteNumeros(pEndereco);
    TQuery& q = *dmProduto->qryPesquisar;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = NumeroCodigo(texto, false);
    // An empty code matches every EAN through the "%" wildcard. Its numeric parameter is then 0.
    q.ParamByName(QStringLiteral("pEAN")).Value = texto.isEmpty() ? QStringLiteral("%") : texto;
    q.ParamByName(QStringLiteral("pNmProduto")).Value = FiltroNome(pNome);
    // The blank test is made on the text as typed, so an address with no digits at all is sent as
    // an empty text, not as "%".
    q.ParamByName(QStringLiteral("pNmEndereco")).Value = pEndereco.trimmed().isEmpty() ? QStringLiteral("%") : endereco;
    return AbrirConsulta(q);
}

// Each filter row names a field (nmCampo) and gives its from and to values (vlCampo1, vlCampo2). A
// field repeated on several rows keeps the last row's values, because QHash::insert replaces them.
// Without an nmCampo column no filter is taken.
DataPacket TProduto::PesquisarCadastro(const DataPacket& pFiltros)
{
    QHash<QString, QString> inicio;
    QHash<QString, QString> fim;
    const int cCampo = pFiltros.IndiceCampo(QStringLiteral("nmCampo"));
    const int cValor1 = pFiltros.IndiceCampo(QStringLiteral("vlCampo1"));
    const int cValor2 = pFiltros.IndiceCampo(QStringLiteral("vlCampo2"));
    for (int l = 0; cCampo >= 0 && l < pFiltros.RecordCount(); ++l) {
        const QString campo = pFiltros.Texto(l, cCampo);
        inicio.insert(campo, cValor1 >= 0 ? pFiltros.Texto(l, cValor1) : QString());
        fim.insert(campo, cValor2 >= 0 ? pFiltros.Texto(l, cValor2) : QString());
    }
    TQuery& q = *dmProduto->qryPesquisarCadastro;
    q.Close();
    for (const char* nome : FiltrosSimples) {
        const QString campo = QString::fromLatin1(nome);
        // A simple filter that was not given is sent as "%".
        QString valor = inicio.value(campo, QStringLiteral("%"));
        // The name matches by "contains": what was typed is taken literally.
        if (campo == QLatin1String("nmProduto") && valor != QLatin1String("%"))
            valor = QLatin1Char('%') + EscaparLike(valor) + QLatin1Char('%');
        // The parameter name is "p" followed by the field name with its first letter in capitals:
        // "cdProduto" becomes "pCdProduto".
        q.ParamByName(QStringLiteral("p") + campo.at(0).toUpper() + campo.mid(1)).Value = valor;
    }
    // Numeric ranges default to 0 through 999999999. A row that gives a field but leaves its to
    // value empty sends "", which is not a number. A value that is not a number raises, for
    // example "Filtro inválido: Peso deve ser numérico.", before the query opens.
    for (const char* nome : FiltrosNumericos) {
        const QString campo = QString::fromLatin1(nome);
        const QString de = inicio.value(campo, QStringLiteral("0")).trimmed();
        const QString ate = fim.value(campo, QStringLiteral("999999999")).trimmed();
        bool ok1 = false;
        bool ok2 = false;
        de.toDouble(&ok1);
        ate.toDouble(&ok2);
        if (!ok1 || !ok2)
            throw EVexaErro(QStringLiteral("Filtro inválido: %1 deve ser numérico.").arg(campo));
        q.ParamByName(QStringLiteral("p%1Ini").arg(campo)).Value = de;
        q.ParamByName(QStringLiteral("p%1Fin").arg(campo)).Value = ate;
    }
    // Twelve 9s are added to the end address so that longer codes starting with it still fall
    // inside the range: "0102" becomes "0102999999999999". An empty end address stays empty, and
    // the start address defaults to empty.
    QString ateEndereco = fim.value(QStringLiteral("nmEndereco"), QStringLiteral("999999999"));
    if (!ateEndereco.isEmpty())
        ateEndereco += QStringLiteral("999999999999");
    q.ParamByName(QStringLiteral("pNmEnderecoIni")).Value = inicio.value(QStringLiteral("nmEndereco"));
    q.ParamByName(QStringLiteral("pNmEnderecoFin")).Value = ateEndereco;
    return AbrirConsulta(q);
}

DataPacket TProduto::ListarLotes(qint64 pCodigo)
{
    TQuery& q = *dmProduto->qryListarLotes;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigo;
    return AbrirConsulta(q);
}

DataPacket TProduto::ListarLotesEstoque(qint64 pCodigo)
{
    TQuery& q = *dmProduto->qryListarLotesEstoque;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigo;
    return AbrirConsulta(q);
}

// Each row is copied in field order, and a display column "Endereco" is appended after the query's
// own fields.
DataPacket TProduto::ListarEnderecos(qint64 pCodigo)
{
    TQuery& q = *dmProduto->QryListarEnderecos;
    q.Close();
    q.ParamByName(QStringLiteral("pCod_Prod")).Value = pCodigo;
    const DataPacket linhas = AbrirConsulta(q);

    // the display text of each location, after the query's own fields
    QList<TCampoDef> campos = linhas.Campos();
    TCampoDef endereco;
    endereco.Nome = QStringLiteral("Endereco");
    endereco.Tipo = TTipoCampo::ftString;
    endereco.Tamanho = 30;
    endereco.Rotulo = QStringLiteral("Endereço");
    campos.append(endereco);
    DataPacket::Construtor construtor(campos);
    construtor.Reservar(linhas.RecordCount());
    const int cLocal = linhas.IndiceCampoObrigatorio(QStringLiteral("Localizacao"));
    const int cTipo = linhas.IndiceCampoObrigatorio(QStringLiteral("Tipo"));
    TMascarasEndereco mascaras;
    for (int l = 0; l < linhas.RecordCount(); ++l) {
        for (int c = 0; c < linhas.FieldCount(); ++c)
            construtor.Adicionar(c, linhas.Valor(l, c));
        // "Área Espera" is shown as it stands. A "Picking" row is formatted as flowrack, and any
        // other type as pallet.
        const QString local = linhas.Texto(l, cLocal);
        construtor.Adicionar(linhas.FieldCount(),
                             local == QLatin1String("Área Espera")
                                 ? local
                                 : Formatar(local,
                                            linhas.Texto(l, cTipo) == QLatin1String("Picking") ? QStringLiteral("flowrack")
                                                                                               : QStringLiteral("pallet"),
                                            mascaras));
    }
    return construtor.Concluir();
}

// Lists the outgoing movements of this object's product for the given workstation.
DataPacket TProduto::ListarSaidas(int pCodigoEstacao) const
{
    TQuery& q = *dmProduto->qryListarSaidas;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = FCodigo;
    q.ParamByName(QStringLiteral("pCdEstacao")).Value = pCodigoEstacao;
    return AbrirConsulta(q);
}

DataPacket TProduto::ListarVincendos(const QString& pCodigoSetor, const QString& pDataInicial, const QString& pDataFinal)
{
    // Both dates are converted before the query is touched and are sent as "yyyy-MM-dd" text.
    const QDate inicial = ConverterData(pDataInicial, QStringLiteral("Data Inicial"));
    const QDate final_ = ConverterData(pDataFinal, QStringLiteral("Data Final"));
    TQuery& q = *dmProduto->qryListarVincendos;
    q.Close();
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigoSetor);
    q.ParamByName(QStringLiteral("pDataInicial")).Value = inicial.toString(QStringLiteral("yyyy-MM-dd"));
    q.ParamByName(QStringLiteral("pDataFinal")).Value = final_.toString(QStringLiteral("yyyy-MM-dd"));
    return AbrirConsulta(q);
}

DataPacket TProduto::ListarProdutoSemMovimentacao(const QString& pCodigoSetor, const QString& pDataInicial,
                                                  const QString& pDataFinal)
{
    const QDate inicial = ConverterData(pDataInicial, QStringLiteral("Data Inicial"));
    const QDate final_ = ConverterData(pDataFinal, QStringLiteral("Data Final"));
    TQuery& q = *dmProduto->QryListarProdutoSemMovimentacao;
    q.Close();
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigoSetor);
    // Here the dates are sent with a midnight time, "yyyy-MM-dd 00:00:00".
    q.ParamByName(QStringLiteral("pDataInicial")).Value = inicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    q.ParamByName(QStringLiteral("pDataFinal")).Value = final_.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    return AbrirConsulta(q);
}

DataPacket TProduto::ListarEan(qint64 pCdProduto, int pCdProdutoControle, const QList<int>& pSetores, int pOrdem)
{
    TQuery& q = *dmProduto->QryListaEan;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ParamByName(QStringLiteral("pCdProdutoControle")).Value = pCdProdutoControle;
    // The sector codes go to the query as one SQL array text built by ArrayCodigosSql.
    q.ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(pSetores);
    q.ParamByName(QStringLiteral("pOrdem")).Value = pOrdem;
    return AbrirConsulta(q);
}

DataPacket TProduto::RelatorioEstoqueGeral(const QString& pCodigo)
{
    TQuery& q = *dmProduto->qryRelatorioEstoqueGeral;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = FiltroTexto(pCodigo);
    return AbrirConsulta(q);
}

int TProduto::EstoqueDisponivel() const
{
    TQuery& q = *dmProduto->qryEstoqueDisponivel;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = FCodigo;
    q.Open();
    const int estoque = q.FieldByName(QStringLiteral("qtEstoque")).AsInteger();
    q.Close();
    return estoque;
}

// ---------------------------------------------------------------------------------------------
// Writes

void TProduto::Validar()
{
    // The checks run in order, and the first one that fails logs and raises through LogErrorRaise.
    // Zero is refused for the code, the package and the dimensions, but allowed for the
    // replenishment limits and the validities.
    if (FCodigo < 1)
        LogErrorRaise(QStringLiteral("Código do Produto inválido!"));
    if (FEmbalagem < 1)
        LogErrorRaise(QStringLiteral("Quantidade da Embalagem inválida!"));
    if (FAltura < 1)
        LogErrorRaise(QStringLiteral("Altura do Produto inválida!"));
    if (FLargura < 1)
        LogErrorRaise(QStringLiteral("Largura do Produto inválida!"));
    if (FComprimento < 1)
        LogErrorRaise(QStringLiteral("Comprimento do Produto inválido!"));
    if (FPeso < 1)
        LogErrorRaise(QStringLiteral("Peso do Produto inválido!"));
    if (FEstoqueMinimo < 0)
        LogErrorRaise(QStringLiteral("Estoque de Reposição Mínimo inválido!"));
    if (FEstoqueMaximo < 0)
        LogErrorRaise(QStringLiteral("Estoque de Reposição Máximo inválido!"));
    // A maximum below the minimum is reported as an invalid minimum.
    if (FEstoqueMaximo < FEstoqueMinimo)
        LogErrorRaise(QStringLiteral("Estoque de Reposição Mínimo inválido!\r\nO Estoque de Reposição Mínimo não pode ser "
                                     "maior que o Estoque de Reposição Máximo."));
    // Changing a product's existing address is refused while the old address still holds stock of
    // the product. A product with no old address (code 0) skips this check.
    if (FEnderecoAntigo.Codigo() > 0 && FEndereco.Codigo() != FEnderecoAntigo.Codigo()
        && TEstoqueProducao::PegarEstoqueProduto(FCodigo, EnderecoAntigo()->Endereco()) != 0)
        LogErrorRaise(QStringLiteral("O Endereço original do produto ainda possui estoque!\r\nRemova o estoque do "
                                     "endereço anterior antes de fazer esta alteração."));
    if (FValidadeMinimaEntrada < 0)
        LogErrorRaise(QStringLiteral("Validade Mínima para Entrada inválida!"));
    if (FValidadeMinimaSaida < 0)
        LogErrorRaise(QStringLiteral("Validade Mínima para Saída inválida!"));
    // A new address must be of type 1, the picking type.
    if (FEndereco.Codigo() > 0) {
        if (Endereco()->Tipo()->Codigo() != 1)
            LogErrorRaise(QStringLiteral("O endereço informado não é um endereço de Picking!"));
        if (FEndereco.Codigo() != FEnderecoAntigo.Codigo()) {
            // A search by the address text finds any product already placed there.
            const DataPacket ocupante = Pesquisar(QString(), QString(), Endereco()->Endereco());
            if (!ocupante.IsEmpty()) {
                const qint64 outro = ocupante.Inteiro(0, ocupante.IndiceCampoObrigatorio(QStringLiteral("cdProduto")));
                if (outro != FCodigo) {
                    // FEndereco returns to the old address before raising, so the object keeps the
                    // address it had saved.
                    FEndereco.SetCodigo(FEnderecoAntigo.Codigo());
                    LogErrorRaise(QStringLiteral("O endereço informado já está vinculado a outro produto!\r\n\r\nCódigo: ")
                                  + QString::number(outro) + QStringLiteral("\r\n") + QStringLiteral("Produto: ")
                                  + ocupante.Texto(0, ocupante.IndiceCampoObrigatorio(QStringLiteral("nmProduto"))));
                }
            }
        }
    }
    // The volume must fit in an int, because Salvar stores it with a cast to int.
    if (CalcularVolume(FAltura, FLargura, FComprimento) > std::numeric_limits<int>::max())
        LogErrorRaise(QStringLiteral("Volume do Produto inválido!"));
}

void TProduto::Salvar(THistorico& pHistorico)
{
    // Validation comes first, so no volume is computed and no history is written for a refused
    // product.
    Validar();
    FVolume = static_cast<int>(CalcularVolume(FAltura, FLargura, FComprimento));
    pHistorico.SetObservacao(QStringLiteral("Alteração do Cadastro do Produto"));
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery& q = *dmProduto->qrySalvar;
        q.ParamByName(QStringLiteral("pCdProduto")).Value = FCodigo;
        q.ParamByName(QStringLiteral("pEmbalagem")).Value = FEmbalagem;
        q.ParamByName(QStringLiteral("pAltura")).Value = FAltura;
        q.ParamByName(QStringLiteral("pLargura")).Value = FLargura;
        q.ParamByName(QStringLiteral("pComprimento")).Value = FComprimento;
        q.ParamByName(QStringLiteral("pVolume")).Value = FVolume;
        q.ParamByName(QStringLiteral("pPeso")).Value = FPeso;
        q.ParamByName(QStringLiteral("pLiquido")).Value = FLiquido ? 1 : 0;
        q.ParamByName(QStringLiteral("pEstoqueMinimo")).Value = FEstoqueMinimo;
        q.ParamByName(QStringLiteral("pEstoqueMaximo")).Value = FEstoqueMaximo;
        q.ParamByName(QStringLiteral("pValidadeMinimaEntrada")).Value = FValidadeMinimaEntrada;
        q.ParamByName(QStringLiteral("pValidadeMinimaSaida")).Value = FValidadeMinimaSaida;
        q.ParamByName(QStringLiteral("pCdEndereco")).Value = FEndereco.Codigo();
        // A missing control, or one with code 0, is saved as NULL.
        q.ParamByName(QStringLiteral("pCdProdutoControle")).Value =
            FControle && FControle->Codigo() > 0 ? QVariant(FControle->Codigo()) : QVariant();
        return AbrirSalvar(q, QStringLiteral("cdProduto"));
    });
    // the saved address is now the one the product had
    FEnderecoAntigo.SetCodigo(FEndereco.Codigo());
}

// Returns true once ExecSQL has returned.
bool TProduto::DesvincularPicking(qint64 pCdProduto)
{
    TQuery& q = *dmProduto->qryDesvincularPicking;
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ExecSQL();
    return true;
}

// A fresh mask cache for each call, so a single call reads at most the one parameter it needs.
QString TProduto::FormatarEndereco(const QString& pEndereco, const QString& pTipo)
{
    TMascarasEndereco mascaras;
    return Formatar(pEndereco, pTipo, mascaras);
}
