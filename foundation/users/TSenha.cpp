/*
 * Wraps libsodium for stored passwords: Gerar hashes with argon2id at the interactive cost limits,
 * Conferir checks a typed password against an encoded hash, and Iguais compares two texts through
 * fixed-size digests. Every routine that calls the library first runs Inicializar, whose static
 * local calls sodium_init once per process. Gerar and Conferir zero their UTF-8 copy of the
 * password once the library has read it.
 */
#include "foundation/users/TSenha.h"

#include "foundation/core/EVexaErro.h"

#include <QByteArray>

#include <sodium.h>

void TSenha::Inicializar()
{
    static const int estado = sodium_init(); // 0 first time, 1 when already done, -1 on failure
    if (estado < 0)
        throw EVexaErro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

void TSenha::ValidarTamanho(const QString& senha)
{
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane uses
    // two of the 64.
    if (senha.size() > TamanhoMaximo)
        throw EVexaErro(QStringLiteral("Senha muito longa!\rA senha pode ter no máximo %1 caracteres.").arg(TamanhoMaximo));
}

QString TSenha::Gerar(const QString& senha)
{
    // The length is checked before the library starts, so an overlong password is refused before
    // any costly work.
    ValidarTamanho(senha);
    Inicializar();
    QByteArray texto = senha.toUtf8();
    // The buffer holds the encoded text with its terminating NUL, which fromLatin1 reads up to.
    char hash[crypto_pwhash_STRBYTES];
    const int r = crypto_pwhash_str(hash, texto.constData(), static_cast<unsigned long long>(texto.size()),
                                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Zeroed before r is tested, so the copy is wiped on failure as well.
    sodium_memzero(texto.data(), static_cast<size_t>(texto.size()));
    if (r != 0)
        throw EVexaErro(QStringLiteral("Não foi possível proteger a senha (memória insuficiente)."));
    return QString::fromLatin1(hash);
}

bool TSenha::Conferir(const QString& senha, const QString& hash)
{
    // An overlong password returns false instead of raising, so a login attempt with one simply
    // fails.
    if (senha.size() > TamanhoMaximo)
        return false;
    const QByteArray codificado = hash.trimmed().toLatin1();
    // The encoded text must fit with its NUL in crypto_pwhash_STRBYTES; an empty or longer text
    // never reaches libsodium.
    if (codificado.isEmpty() || codificado.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    Inicializar();
    QByteArray texto = senha.toUtf8();
    // The salt and cost settings are read from the encoded text itself, so hashes made with other
    // limits still verify.
    const bool ok = crypto_pwhash_str_verify(codificado.constData(), texto.constData(),
                                             static_cast<unsigned long long>(texto.size()))
                    == 0;
    sodium_memzero(texto.data(), static_cast<size_t>(texto.size()));
    return ok;
}

bool TSenha::Iguais(const QString& a, const QString& b)
{
    Inicializar();
    // Compare fixed-size digests so that neither the contents nor the length ends the
    // comparison early.
    unsigned char ha[crypto_generichash_BYTES];
    unsigned char hb[crypto_generichash_BYTES];
    const QByteArray ta = a.toUtf8();
    const QByteArray tb = b.toUtf8();
    crypto_generichash(ha, sizeof ha, reinterpret_cast<const unsigned char*>(ta.constData()),
                       static_cast<unsigned long long>(ta.size()), nullptr, 0);
    crypto_generichash(hb, sizeof hb, reinterpret_cast<const unsigned char*>(tb.constData()),
                       static_cast<unsigned long long>(tb.size()), nullptr, 0);
    // sodium_memcmp returns 0 only when the digests are equal, taking the same time wherever they
    // differ.
    return sodium_memcmp(ha, hb, sizeof ha) == 0;
}
