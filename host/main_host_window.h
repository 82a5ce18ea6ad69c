#pragma once

#include <QQuickView>

namespace tickvale {

// The one main window App draws into.
class MainHostWindow : public QQuickView {
  Q_OBJECT

 public:
  static constexpr QSize kInitialSize{380, 740};
  static constexpr QSize kMinimumSize{380, 560};

  MainHostWindow();
};

}  // namespace tickvale
