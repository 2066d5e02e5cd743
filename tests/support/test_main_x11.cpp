#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The main of the tests that look at windows as the X server holds them. Each run starts an X
// server of its own, so CTest needs no display and parallel runs never share one: Xvfb picks a
// free display number itself (-displayfd) and the program runs on it with the xcb platform.
// Listing the tests, which CTest does to discover them, starts no server.

namespace {

class Xvfb
{
public:
    Xvfb() = default;
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    ~Xvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // The display number, or nothing when the server did not start.
    std::optional<int> start()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return std::nullopt;
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid < 0)
            return std::nullopt;
        if (m_pid == 0) {
            // A test that crashes must not leave its server behind.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            // Xvfb writes the display it chose to descriptor 3.
            if (pipeFds[0] != 3)
                close(pipeFds[0]);
            if (pipeFds[1] != 3) {
                dup2(pipeFds[1], 3);
                close(pipeFds[1]);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        QByteArray number;
        char c = 0;
        for (;;) {
            const ssize_t n = read(pipeFds[0], &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n != 1 || c == '\n')
                break;
            number.append(c);
        }
        close(pipeFds[0]);
        bool ok = false;
        const int display = number.toInt(&ok);
        return ok ? std::optional<int>(display) : std::nullopt;
    }

private:
    pid_t m_pid = -1;
};

bool listsTests(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Xvfb server;
    if (listsTests(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        const std::optional<int> display = server.start();
        if (!display) {
            std::fprintf(stderr, "Could not start Xvfb (package xvfb, see scripts/install-deps)\n");
            return 1;
        }
        qputenv("DISPLAY", ":" + QByteArray::number(*display));
        qputenv("QT_QPA_PLATFORM", "xcb");
        // WM_NAME is encoded through Xlib in the C library's locale; a desktop session's is UTF-8,
        // a bare CI machine's may be "C", which cannot carry the Turkish letters.
        qputenv("LC_ALL", "C.UTF-8");
        // The private server has no session bus; without an address the toolkit's bus library
        // would try to launch one for that display.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The windows are drawn by the raster engine; without this the xcb platform still loads
        // its GLX integration, and with it Mesa's software driver, which leaves an allocation
        // behind at exit that the sanitizer build reports as a leak.
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    int result = 0;
    {
        // The application closes its connection before the server goes.
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
