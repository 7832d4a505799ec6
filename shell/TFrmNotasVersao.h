#pragma once
// The release notes of this program, newest first.
#include "shell/TFrmNotasVersaoPadrao.h"

class TFrmNotasVersao : public TFrmNotasVersaoPadrao {
    Q_OBJECT
public:
    explicit TFrmNotasVersao(QWidget* parent = nullptr);
};
