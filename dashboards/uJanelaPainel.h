#pragma once
// Chart dashboards that fill the main window: once the window sits in its frame inside the
// main window, the frame loses its border and takes the whole client area. Called when the
// window is shown or the user acts on it, never from a timer (a timer must not take the
// window order from whoever is working).
class QWidget;

void OcuparAreaCliente(QWidget* janela);
