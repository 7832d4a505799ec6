#pragma once
// Sections-and-keys text files ("VexaWMS.ini", and the connection file read as one).
// Section and key names match ignoring case, as on Windows; values are trimmed. A section
// header may carry a comment after it ("[Log] ; nota"); lines end in CR LF, LF or a lone CR.
//
// Encodings read: UTF-16 LE with byte-order mark (as Windows writes the connection file),
// UTF-8 with or without mark, and Windows-1252 (the stations' older files): a file without
// mark that is valid UTF-8 is UTF-8, any other is Windows-1252, so every byte reads back.
// Writes keep the encoding the file was read in (UTF-8 for a new file). UTF-16 BE, UTF-32
// and UTF-16 without mark are refused with a message naming the file and the encoding; such
// a file is never rewritten.
#include <QList>
#include <QString>

class TIniFile {
public:
    enum class TCodificacao { Utf8, Utf8ComMarca, Utf16LE, Windows1252 };

    // Never raises: a file that cannot be read keeps its message for the calls below.
    explicit TIniFile(const QString& caminho);

    // Raises EVexaErro (Erro()) when the file exists but cannot be read.
    QString ReadString(const QString& secao, const QString& chave, const QString& padrao) const;
    // Raises EVexaErro, writing nothing, when the file exists but cannot be read, when the
    // section, key or value holds a line break or another control character (a typed value
    // could otherwise add keys), when the file's encoding cannot carry the text, or when the
    // file cannot be written.
    void WriteString(const QString& secao, const QString& chave, const QString& valor);

    bool Existe() const { return FExiste; }
    TCodificacao Codificacao() const { return FCodificacao; }
    // Why an existing file cannot be read; empty when it can.
    const QString& Erro() const { return FErro; }

    // Text of a file in any of the encodings read. A missing file gives "" (existe false);
    // an existing file that cannot be read raises EVexaErro.
    static QString LerTexto(const QString& caminho, TCodificacao* codificacao = nullptr, bool* existe = nullptr);

private:
    struct TLinha {
        QString secao; // section the line belongs to (lower case)
        QString texto;
    };
    QString FCaminho;
    bool FExiste = false;
    TCodificacao FCodificacao = TCodificacao::Utf8;
    QString FErro;
    QList<TLinha> FLinhas;

    void Gravar(const QList<TLinha>& linhas) const;
};
