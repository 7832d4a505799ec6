#pragma once
// Stored user passwords: a salted, deliberately slow hash (argon2id in libsodium's encoded
// form, which carries its own salt and cost settings), never the password itself. The
// check runs on the workstation and compares in constant time.
#include <QString>

class TSenha {
public:
    // Longest password accepted (characters); longer ones are refused, never cut.
    static constexpr int TamanhoMaximo = 64;

    // The encoded hash of a password ("$argon2id$v=19$..."). Raises when the password is
    // longer than TamanhoMaximo or the hash cannot be computed.
    static QString Gerar(const QString& senha);
    // True when the password matches the encoded hash. A malformed or empty hash never
    // matches.
    static bool Conferir(const QString& senha, const QString& hash);
    // Compares two texts without stopping at the first difference.
    static bool Iguais(const QString& a, const QString& b);
    // Raises "Senha muito longa! ..." when the password is longer than TamanhoMaximo.
    static void ValidarTamanho(const QString& senha);

private:
    static void Inicializar();
};
