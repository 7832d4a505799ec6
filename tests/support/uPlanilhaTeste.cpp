/*
 * Decodes a UTF-16LE file and replaces each decimal &#N; reference with that code point. The text
 * between matches is copied unchanged, and other markup is left as is.
 */
#include "support/uPlanilhaTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

QString TextoPlanilha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    const QString texto = utf16(f.readAll());
    static const QRegularExpression referencia(QStringLiteral("&#([0-9]+);"));
    QString lido;
    qsizetype desde = 0;
    for (auto it = referencia.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lido += QStringView(texto).mid(desde, m.capturedStart() - desde);
        // For "&#243;" the capture is 243, which is appended as one UCS-4 code point.
        const char32_t codigo = m.captured(1).toUInt();
        lido += QString::fromUcs4(&codigo, 1);
        desde = m.capturedEnd();
    }
    lido += QStringView(texto).mid(desde);
    return lido;
}
