#pragma once
// Puts the test process in another time zone (TZ and PGTZ) for as long as the object lives,
// so a test over days when the clocks jump fails under any zone the suite runs in. Local
// times (the C library and Qt's local QDateTime) follow at once; the previous zone comes back
// on destruction.
#include <QByteArray>

class TFusoTeste {
public:
    explicit TFusoTeste(const char* fuso);
    ~TFusoTeste();
    TFusoTeste(const TFusoTeste&) = delete;
    TFusoTeste& operator=(const TFusoTeste&) = delete;

private:
    QByteArray FTz, FPgTz;
    bool FTinhaTz, FTinhaPgTz;
};
