#include "platform/preload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace platform {

namespace {
// Keeps the calling thread off one processor while it lives. A new thread
// often starts on its creator's processor and shares it for milliseconds
// before the kernel moves it: the loading would then slow the start-up it
// is meant to spare.
class AwayFromProcessor
{
public:
    explicit AwayFromProcessor(int cpu)
    {
#ifdef Q_OS_LINUX
        if (cpu < 0 || pthread_getaffinity_np(pthread_self(), sizeof m_all, &m_all) != 0)
            return;
        cpu_set_t others = m_all;
        CPU_CLR(cpu, &others);
        m_moved = CPU_COUNT(&others) > 0
                  && pthread_setaffinity_np(pthread_self(), sizeof others, &others) == 0;
#else
        Q_UNUSED(cpu);
#endif
    }
    ~AwayFromProcessor()
    {
#ifdef Q_OS_LINUX
        if (m_moved)
            pthread_setaffinity_np(pthread_self(), sizeof m_all, &m_all);
#endif
    }
    AwayFromProcessor(const AwayFromProcessor &) = delete;
    AwayFromProcessor &operator=(const AwayFromProcessor &) = delete;

private:
#ifdef Q_OS_LINUX
    cpu_set_t m_all{};
#endif
    bool m_moved = false;
};

int currentProcessor()
{
#ifdef Q_OS_LINUX
    return sched_getcpu();
#else
    return -1;
#endif
}
} // namespace

void PreloadFontsAndImageReaders(const QStringList &families, const QString &image)
{
    QThreadPool::globalInstance()->start([families, image, gui = currentProcessor()] {
        const AwayFromProcessor away(gui);
        QFontDatabase::families();
        for (const QString &family : families)
            QFontDatabase::styles(family);
        // Asking the format of a file is what makes the reader consult (and
        // so load) each plug-in.
        QImageReader(image).format();
    });
}

} // namespace platform
