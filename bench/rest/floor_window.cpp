// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a memory monitor at rest, in this toolkit: a Qt window that
// reads /proc/meminfo and /proc/stat every 500 ms, from descriptors kept
// open, and sets only the labels whose text changed, so that a tick paints
// those labels and nothing else. The program's own "Memória" tab is
// compared against it (compare_at_rest.sh).

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The whole file, read again from its start.
std::string_view ReadAgain(int file, std::array<char, 8192>& buffer)
{
    const ssize_t size = ::pread(file, buffer.data(), buffer.size() - 1, 0);
    return size > 0 ? std::string_view(buffer.data(), std::size_t(size)) : std::string_view();
}

// The number after "<key>:" in /proc/meminfo, in kilobytes.
unsigned long long MeminfoValue(std::string_view meminfo, std::string_view key)
{
    const std::size_t at = meminfo.find(key);
    if (at == std::string_view::npos)
        return 0;
    return std::strtoull(meminfo.data() + at + key.size() + 1, nullptr, 10);
}

class FloorWindow : public QWidget {
public:
    FloorWindow()
        : m_meminfo(::open("/proc/meminfo", O_RDONLY | O_CLOEXEC))
        , m_stat(::open("/proc/stat", O_RDONLY | O_CLOEXEC))
    {
        setWindowTitle(QStringLiteral("floor"));
        auto* grid = new QGridLayout(this);
        for (std::size_t index = 0; index < m_labels.size(); ++index) {
            m_labels[index] = new QLabel(this);
            grid->addWidget(m_labels[index], int(index / 3), int(index % 3));
        }
        resize(466, 322);
        m_timer.setInterval(500);
        connect(&m_timer, &QTimer::timeout, this, &FloorWindow::tick);
        m_timer.start();
        tick();
    }
    ~FloorWindow() override
    {
        ::close(m_meminfo);
        ::close(m_stat);
    }

private:
    void showText(std::size_t index, const QString& text)
    {
        if (m_labels[index]->text() != text)
            m_labels[index]->setText(text);
    }

    void tick()
    {
        std::array<char, 8192> buffer;
        const std::string_view meminfo = ReadAgain(m_meminfo, buffer);
        const unsigned long long figures[] = {
            MeminfoValue(meminfo, "MemTotal"),  MeminfoValue(meminfo, "MemAvailable"),
            MeminfoValue(meminfo, "SwapTotal"), MeminfoValue(meminfo, "SwapFree"),
            MeminfoValue(meminfo, "CommitLimit"), MeminfoValue(meminfo, "Committed_AS"),
        };
        for (std::size_t index = 0; index < 6; ++index)
            showText(index, m_locale.toString(figures[index]));
        const double share = figures[0] ? 100.0 * double(figures[1]) / double(figures[0]) : 0.0;
        showText(6, m_locale.toString(share, 'f', 2) + QLatin1Char('%'));

        // The first line of /proc/stat: the CPU's busy share since the last tick.
        const std::string_view stat = ReadAgain(m_stat, buffer);
        unsigned long long user = 0, nice = 0, system = 0, idle = 0;
        std::sscanf(std::string(stat.substr(0, stat.find('\n'))).c_str(), "cpu %llu %llu %llu %llu", &user, &nice,
                    &system, &idle);
        const unsigned long long busy = user + nice + system;
        const unsigned long long total = busy + idle;
        const unsigned long long spent = total - m_lastTotal;
        const int load = spent ? int(100 * (busy - m_lastBusy) / spent) : 0;
        m_lastBusy = busy;
        m_lastTotal = total;
        showText(7, QString::number(load));
        showText(8, QString::number(100 - int(share + 0.5)));
    }

    int m_meminfo;
    int m_stat;
    QLocale m_locale;
    std::array<QLabel*, 9> m_labels{};
    QTimer m_timer;
    unsigned long long m_lastBusy = 0;
    unsigned long long m_lastTotal = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FloorWindow window;
    window.show();
    return application.exec();
}
