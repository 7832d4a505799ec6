/*
 * Sets TZ and PGTZ for the object's lifetime, then restores them, keeping an unset variable
 * distinct from an empty one.
 */
#include "support/TFusoTeste.h"

#include <QtGlobal>

#include <ctime>

namespace {
void Restaurar(const char* nome, bool tinha, const QByteArray& valor)
{
    if (tinha)
        qputenv(nome, valor);
    else
        qunsetenv(nome);
}
} // namespace

TFusoTeste::TFusoTeste(const char* fuso)
    : FTz(qgetenv("TZ")), FPgTz(qgetenv("PGTZ")), FTinhaTz(qEnvironmentVariableIsSet("TZ")),
      FTinhaPgTz(qEnvironmentVariableIsSet("PGTZ"))
{
    qputenv("TZ", fuso);
    qputenv("PGTZ", fuso); // sessions opened meanwhile take the same zone
    // tzset makes the C library reread TZ now.
    tzset();
}

TFusoTeste::~TFusoTeste()
{
    Restaurar("TZ", FTinhaTz, FTz);
    Restaurar("PGTZ", FTinhaPgTz, FPgTz);
    tzset();
}
