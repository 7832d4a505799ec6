#pragma once
// Main window of the program (its menus, toolbar and status bar come with the shell).
#include <QMainWindow>

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
};
