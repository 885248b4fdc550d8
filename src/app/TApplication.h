#pragma once

#include <QApplication>

// The application object: every error that escapes an event handler ends here and is passed
// to the program-wide error handler, so the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* alici, QEvent* olay) override;
};
