#pragma once
// Chart dashboards and indicators shown inside the main window without a border, filling its
// client area.
class QWidget;

// Once the window sits in its frame inside the main window: removes the frame's border and
// maximises it there (nothing for a window without such a frame).
void PreencherAreaPrincipal(QWidget* pJanela);
