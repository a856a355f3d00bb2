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

// "データ転送しています。" (dialog 153), modeless, while data moves between windows and layers.
class CWait2 : public QDialog {
    Q_OBJECT
public:
    explicit CWait2(QWidget* parent);
};

// Whether the widgets that draw pictures and layers must keep to what they drew last. Long work
// lets the window system redraw while it runs, and a run split between threads may still be
// writing pixels then: reading them would be a data race. So while a wait dialog lets redraws
// through, those widgets repaint their last frame; once the work is done they draw afresh.
class DisplayHold {
public:
    bool held() const { return depth_ > 0; }
    // Called after work during which held frames may have been shown: everything draws afresh.
    std::function<void()> redraw_all;

private:
    friend class WaitProgress;
    int depth_ = 0;
};

// Where a wait dialog comes up, after how long, and the hold its redraws keep.
struct WaitSetup {
    QWidget* parent = nullptr;
    int show_after_ms = 500;
    DisplayHold* hold = nullptr;
};

// Which wait dialog long work shows.
enum class WaitKind {
    progress,  // CWait1, with its bar
    transfer,  // CWait2, for data moving between windows and layers
};

// The progress of one long piece of work, for the engine's progress callbacks. The dialog comes
// up only once the work has taken `show_after_ms`, so quick work shows nothing; while it is up the
// window system's redraws go on (user input and timers wait until the work is done). Positions run
// from 0 to `full`. Made and used on the thread that owns the widgets.
class WaitProgress {
public:
    // Work whose end cannot be told in advance gives `full` 0: the bar then only shows that it
    // is working.
    WaitProgress(const WaitSetup& setup, double full, WaitKind kind = WaitKind::progress);
    ~WaitProgress();
    WaitProgress(const WaitProgress&) = delete;
    WaitProgress& operator=(const WaitProgress&) = delete;

    void report(double position);
    // report() as the engine's progress callback; the callback must not outlive this object.
    std::function<void(double)> callback() {
        return [this](double position) { report(position); };
    }

private:
    void show_dialog();

    WaitSetup setup_;
    double full_;
    WaitKind kind_;
    QElapsedTimer clock_;
    qint64 last_pump_ = 0;
    bool pumped_ = false;
    std::unique_ptr<QDialog> dialog_;
    CWait1* bar_dialog_ = nullptr;  // dialog_ when it has a bar
};

}  // namespace tav::app
