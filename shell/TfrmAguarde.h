#pragma once
// The small "busy" window shown while a screen runs a query or an export: the word
// "AGUARDE..." animated letter by letter. One exists at a time; requests are counted, so a
// request made while the window is up reuses it, and the windows it disabled are enabled
// again, exactly those, when the last request ends. Disabling them takes the keyboard focus
// away, so the last close gives it back to the window and the control that had it (when
// they still exist), and what the user types next goes where it went before (what he types
// while it is up is held for that control).
//
// Its "Cancelar" (and Esc) cancels the person's statement being waited for: the statement
// ends at once, whatever the network does, and the screen says so. It is enabled only while
// such a statement runs (an export's writing cannot be cancelled); the window itself cannot be
// closed by the user.
#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QMdiSubWindow;
class QPushButton;
class QTimer;

class TfrmAguarde : public QDialog {
    Q_OBJECT
public:
    // `pedinte`: the window that asks (a child of the main window, a dialog). Right after a
    // modal dialog closes (a file dialog before an export) no window of the program is active
    // yet and nothing has the focus: the control and the frame given back at the end are then
    // the asking window's own, not whatever the window system activates first (the main
    // window's first focusable control, in the oldest child).
    static void Mostrar(QWidget* pedinte = nullptr);
    static void Fechar();
    static TfrmAguarde* Atual(); // the window shown now, or none
    static int Pedidos();        // requests not yet closed

    QLabel* lblAguarde;
    QTimer* Timer1;
    QPushButton* btnCancelar;

    // One animation step (the timer's handler).
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void reject() override;

private:
    explicit TfrmAguarde(QWidget* dono); // over the window that was active
    qint64 Cont = 1;
    QList<QPointer<QWidget>> vgWindowList;
    QPointer<QWidget> FJanelaAtiva; // the active window and its focused control before showing
    QPointer<QWidget> FFoco;
    QPointer<QMdiSubWindow> FQuadro; // the asking child's frame, to be the active one again
};
