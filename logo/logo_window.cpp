#include "logo/logo_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {
constexpr int CLOSE_DELAY_MS = 10;
}

LogoWindow::LogoWindow(std::string folder, LogoBlock block, QSize size)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint |
                  (block.empty() ? Qt::WindowTransparentForInput : Qt::WindowStaysOnTopHint)),
      folder_(std::move(folder)), block_(std::move(block)) {
    setWindowTitle(QStringLiteral("Tessary Startup"));
    setObjectName(QStringLiteral("Tessary Startup"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(size);
}

void LogoWindow::StartClosing() {
    close_timer_.start(CLOSE_DELAY_MS, this);
}

void LogoWindow::timerEvent(QTimerEvent *event) {
    if (event->timerId() != close_timer_.timerId()) return QWidget::timerEvent(event);
    close_timer_.stop();
    CloseLogoWindow();
}

void LogoWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    RealizeLogoPalette(painter);
}

void LogoWindow::RealizeLogoPalette(QPainter &painter) {
    if (block_.empty()) {
        const LogoFileOrder order = logo_file_order(depth());
        block_ = LoadLogoBitmap(folder_, order.first);
        if (block_.empty()) block_ = LoadLogoBitmap(folder_, order.second);
    }
    if (image_.isNull()) image_ = logo_image(block_);
    if (image_.isNull()) {
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        return;
    }
    // The window keeps its size: a bitmap found late draws at its own size from the corner.
    painter.drawImage(QPoint(0, 0), image_);
}
