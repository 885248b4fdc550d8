#include "shell/Arkaplan.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// Black at 100 of 255, as the dimming has always been.
const QColor karartmaRengi(0, 0, 0, 100);
} // namespace

TFormArkaplan::TFormArkaplan(QWidget* anaPencere) : QWidget(anaPencere) {
    Q_ASSERT(anaPencere);
    setObjectName(QStringLiteral("FormArkaplan"));
    // A child of a window that is already built would otherwise show with it.
    setVisible(false);
    anaPencere->installEventFilter(this);
}

void TFormArkaplan::ortuyuAc() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

void TFormArkaplan::ortuyuKapat() {
    hide();
}

bool TFormArkaplan::event(QEvent* olay) {
    switch (olay->type()) {
    // Nothing under the backdrop may be reached by the mouse while it is up.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        olay->accept();
        return true;
    default:
        return QWidget::event(olay);
    }
}

bool TFormArkaplan::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == parentWidget() && isVisibleTo(parentWidget())) {
        if (olay->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // A child the main window gains while dimmed would otherwise stand above the backdrop.
        else if (olay->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(nesne, olay);
}

void TFormArkaplan::paintEvent(QPaintEvent* olay) {
    QPainter boya(this);
    boya.fillRect(olay->rect(), karartmaRengi);
}
