#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>

class QProgressBar;

namespace tav::app {

// "しばらくおまちください" with its progress bar (dialog 136), modeless.
class CWait1 : public QDialog {
    Q_OBJECT
public:
    explicit CWait1(QWidget* parent);
    void set_percent(int percent);
    void set_busy();  // no end known: the bar runs without a value

private:
    QProgressBar* bar_ = nullptr;
};

// The progress of one long piece of work, for the engine's progress callbacks. The dialog comes
// up only once the work has taken half a second, so quick work shows nothing; while it is up the
// window system's redraws go on (user input and timers wait until the work is done). Positions run from 0
// to `full`. Made and used on the thread that owns the widgets.
class WaitProgress {
public:
    // `show_after_ms`: how long the work runs before the dialog comes up. Work whose end cannot be
    // told in advance gives `full` 0: the bar then only shows that it is working.
    WaitProgress(QWidget* parent, double full, int show_after_ms = 500);
    ~WaitProgress();
    WaitProgress(const WaitProgress&) = delete;
    WaitProgress& operator=(const WaitProgress&) = delete;

    void report(double position);
    // report() as the engine's progress callback; the callback must not outlive this object.
    std::function<void(double)> callback() {
        return [this](double position) { report(position); };
    }

private:
    QWidget* parent_;
    double full_;
    int show_after_ms_;
    QElapsedTimer clock_;
    qint64 last_pump_ = 0;
    std::unique_ptr<CWait1> dialog_;
};

}  // namespace tav::app
