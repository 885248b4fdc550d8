/*
 * Starts a private Xvfb server as a child process and learns its display number through a pipe.
 * The child runs Xvfb with -displayfd pointing at the pipe's write end. The parent reads until it
 * sees a newline, the pipe closes, or 15 seconds pass with no data. The destructor sends SIGTERM,
 * then SIGKILL if the child has not been reaped within about five seconds. kullan() hands the
 * display to Qt.
 */
#include "support/TSanalEkran.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Waits up to the given time for the child to end; true when it did.
bool bitmesiniBekle(pid_t pid, int ms) {
    // Checks every 20 ms, so 5000 ms means up to 251 checks; ECHILD counts as ended because the
    // child has then already been reaped.
    for (int gecen = 0; gecen <= ms; gecen += 20) {
        const pid_t sonuc = waitpid(pid, nullptr, WNOHANG);
        if (sonuc == pid || (sonuc < 0 && errno == ECHILD))
            return true;
        usleep(20 * 1000);
    }
    return false;
}

} // namespace

TSanalEkran::TSanalEkran(const QByteArray& boyut) {
    int boru[2];
    // O_CLOEXEC keeps both ends from passing through exec; the child then clears it on the write
    // end alone.
    if (pipe2(boru, O_CLOEXEC) != 0) {
        m_hata = QStringLiteral("pipe: %1").arg(errno);
        return;
    }
    const QByteArray fd = QByteArray::number(boru[1]);
    m_pid = fork();
    if (m_pid == 0) {
        // Only the write end may reach Xvfb: it writes its display number there once ready.
        fcntl(boru[1], F_SETFD, 0);
        const int bos = open("/dev/null", O_RDWR);
        dup2(bos, STDIN_FILENO);
        dup2(bos, STDOUT_FILENO);
        dup2(bos, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", boyut.constData(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its own write end before reading, so read returns end of file as soon as
    // Xvfb exits without writing, instead of waiting out the poll timeout.
    close(boru[1]);
    if (m_pid < 0) {
        close(boru[0]);
        m_hata = QStringLiteral("fork: %1").arg(errno);
        return;
    }
    QByteArray okunan;
    pollfd bekle{boru[0], POLLIN, 0};
    // A number split across several reads is joined in okunan before the newline check stops the
    // loop.
    while (!okunan.contains('\n') && poll(&bekle, 1, 15000) > 0) {
        char parca[32];
        const ssize_t n = read(boru[0], parca, sizeof parca);
        if (n <= 0)
            break;
        okunan.append(parca, n);
    }
    close(boru[0]);
    bool sayi = false;
    okunan.trimmed().toInt(&sayi);
    if (!sayi) {
        m_hata = QStringLiteral("Xvfb (package xvfb) gave no display number");
        return;
    }
    // Xvfb writing "99\n" gives the display ":99".
    m_display = ':' + okunan.trimmed();
}

TSanalEkran::~TSanalEkran() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    if (!bitmesiniBekle(m_pid, 5000)) {
        kill(m_pid, SIGKILL);
        bitmesiniBekle(m_pid, 5000);
    }
}

void TSanalEkran::kullan() const {
    qputenv("DISPLAY", m_display);
    qputenv("QT_QPA_PLATFORM", "xcb");
}
