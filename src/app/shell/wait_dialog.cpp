#include "shell/wait_dialog.hpp"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

constexpr int progress_bar_id = 1243;
constexpr qint64 pump_every_ms = 50;  // redraws while the work runs, without slowing it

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

WaitProgress::WaitProgress(QWidget* parent, double full, int show_after_ms)
    : parent_(parent), full_(full), show_after_ms_(show_after_ms) {
    clock_.start();
}

WaitProgress::~WaitProgress() {
    if (!dialog_) return;
    dialog_->hide();
    QApplication::restoreOverrideCursor();
}

void WaitProgress::report(double position) {
    const qint64 now = clock_.elapsed();
    if (now < show_after_ms_ || (dialog_ && now - last_pump_ < pump_every_ms)) return;
    last_pump_ = now;
    if (!dialog_) {
        dialog_ = std::make_unique<CWait1>(parent_);
        dialog_->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (full_ > 0)
        dialog_->set_percent(static_cast<int>(100 * position / full_));
    else
        dialog_->set_busy();
    // Redraws only: no input, and no timers, whose handlers (a composite after a stroke, an
    // autosave) must not run in the middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

}  // namespace tav::app
