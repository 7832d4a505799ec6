#pragma once
// Sections-and-keys text files ("VexaWMS.ini", and the connection file read as one).
// Section and key names match ignoring case, as on Windows; values are trimmed. Files in
// UTF-16 LE with byte-order mark (as Windows writes them) and UTF-8 are both read; writes
// keep the file's encoding (UTF-8 for a new file).
#include <QList>
#include <QString>

class TIniFile {
public:
    explicit TIniFile(const QString& caminho);

    QString ReadString(const QString& secao, const QString& chave, const QString& padrao) const;
    void WriteString(const QString& secao, const QString& chave, const QString& valor);
    bool Existe() const { return FExiste; }

    // Text of a file in either encoding (empty when it cannot be read).
    static QString LerTexto(const QString& caminho, bool* utf16 = nullptr, bool* existe = nullptr);

private:
    struct TLinha {
        QString secao; // section the line belongs to (lower case)
        QString texto;
    };
    QString FCaminho;
    bool FExiste = false;
    bool FUtf16 = false;
    QList<TLinha> FLinhas;

    void Gravar() const;
};
