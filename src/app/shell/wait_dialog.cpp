#include "shell/wait_dialog.hpp"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

constexpr int progress_bar_id = 1243;
constexpr qint64 pump_every_ms = 50;  // redraws while the work runs, without slowing it

// A close request from the window system is not user input, so the redraws would deliver it: a
// window, or the program, would close under the work still writing into it. It is refused; the
// user can ask again once the work is done.
class CloseRefusal : public QObject {
public:
    CloseRefusal() { qApp->installEventFilter(this); }
    ~CloseRefusal() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }
};

}  // namespace

CWait1::CWait1(QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 136);
    setWindowTitle(QStringLiteral("Tavrin Paint"));
    setModal(false);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QString::number(progress_bar_id));
    bar_->setRange(0, 100);
    bar_->setMinimumWidth(260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("しばらくおまちください"), this));
    layout->addWidget(bar_);
}

void CWait1::set_percent(int percent) {
    bar_->setValue(std::clamp(percent, 0, 100));
}

void CWait1::set_busy() {
    bar_->setRange(0, 0);
}

CWait2::CWait2(QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 153);
    setWindowTitle(QStringLiteral("Tavrin Paint"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("データ転送しています。"), this));
    setMinimumWidth(260);
}

WaitProgress::WaitProgress(const WaitSetup& setup, double full, WaitKind kind)
    : setup_(setup), full_(full), kind_(kind) {
    clock_.start();
}

WaitProgress::~WaitProgress() {
    if (dialog_) {
        dialog_->hide();
        QApplication::restoreOverrideCursor();
    }
    // Windows may have shown held frames during the redraws: they draw the finished work. An
    // outer piece of work still running does that when it ends.
    if (pumped_ && setup_.hold && !setup_.hold->held() && setup_.hold->redraw_all) setup_.hold->redraw_all();
}

void WaitProgress::show_dialog() {
    if (kind_ == WaitKind::transfer) {
        dialog_ = std::make_unique<CWait2>(setup_.parent);
    } else {
        auto bar = std::make_unique<CWait1>(setup_.parent);
        bar_dialog_ = bar.get();
        dialog_ = std::move(bar);
    }
    dialog_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void WaitProgress::report(double position) {
    const qint64 now = clock_.elapsed();
    if (now < setup_.show_after_ms || (dialog_ && now - last_pump_ < pump_every_ms)) return;
    last_pump_ = now;
    if (!dialog_) show_dialog();
    if (bar_dialog_) {
        if (full_ > 0)
            bar_dialog_->set_percent(static_cast<int>(100 * position / full_));
        else
            bar_dialog_->set_busy();
    }
    // Redraws only: no input, and no timers, whose handlers (a composite after a stroke, an
    // autosave) must not run in the middle of the work. Pictures and layers keep their last
    // frame meanwhile (DisplayHold).
    pumped_ = true;
    if (setup_.hold) ++setup_.hold->depth_;
    {
        const CloseRefusal refusal;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    }
    if (setup_.hold) --setup_.hold->depth_;
}

}  // namespace tav::app
