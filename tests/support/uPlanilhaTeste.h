#pragma once
// The grids' spreadsheet export (XML in UTF-16) read back as text by the tests.
#include <QString>

// The file's text with its numeric character references turned into their characters, as a
// spreadsheet program reads them ("C&#243;d." is "Cód."); the markup and the other
// references (&amp;, &lt;...) stay as written. Empty when the file cannot be read.
QString TextoPlanilha(const QString& arquivo);
