#pragma once
// Where the program lives: the executable's folder, next to which lie the connection file,
// the configuration file and the "Log" and "Relatorio" folders. Tests point it elsewhere.
#include <QString>

class TAmbiente {
public:
    // The executable's folder with a trailing "/".
    static QString PastaExecutavel();
    static void DefinirPastaExecutavel(const QString& pasta);
};
