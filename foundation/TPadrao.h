#pragma once
// Base of the business classes. Its log routines prefix the text with "[" + class name + "] ";
// the class name is each class's own fixed text (NomeClasse), as the log has always shown
// it. Class functions, which have no object, use the static forms with the name passed in.
#include <QString>
#include <QVariant>

#include <initializer_list>

class TPadrao {
public:
    virtual ~TPadrao() = default;
    // "TCaixaTipo", "TParametro", ...
    virtual QString NomeClasse() const = 0;

protected:
    TPadrao() = default;
    TPadrao(const TPadrao&) = default;
    TPadrao& operator=(const TPadrao&) = default;

    // Logs prefix + text at ERROR, then raises an EVexaErro whose message is prefix + text.
    [[noreturn]] void LogErrorRaise(const QString& texto) const { ErroPrefixado(NomeClasse(), texto); }
    [[noreturn]] void LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    void LogError(const QString& texto) const { Registrar(NomeClasse(), texto, 3); }
    void LogWarnFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    void LogInfoFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    void LogDebugFmt(const QString& formato, std::initializer_list<QVariant> args) const;

public:
    // Static forms for class functions.
    [[noreturn]] static void ErroPrefixado(const QString& classe, const QString& texto);
    // Logs prefix + text at ERROR and raises the bare text (the "not found" and date checks).
    [[noreturn]] static void ErroSemPrefixo(const QString& classe, const QString& texto);
    static void Registrar(const QString& classe, const QString& texto, int nivel);
    static QString Prefixo(const QString& classe) { return QLatin1Char('[') + classe + QLatin1String("] "); }
};
