#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "ui/ui_pages.h"

class QQuickView;

namespace tickvale {

// Loads every page of the window into it, one after another, lets each draw and run its
// opening animations, and reports whether the QML engine warned or failed on the way.
QCoro::Task<bool> runSelfTest(QQuickView& window, QList<UiPage> pages);

}  // namespace tickvale
