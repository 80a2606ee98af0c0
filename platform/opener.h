#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace platform
{

// Opens files with the desktop's default handler by running its opener program with the file as its
// one argument, never through a shell. The opener is watched without waiting for it: one that ends in
// failure (no handler for the file's type) is told to the caller when it ends. It is never stopped,
// so a viewer that it runs outlives the program.
class DocumentOpener : public QObject
{
public:
    using Failed = std::function<void(const QString &path)>;

    explicit DocumentOpener(Failed failed, QString program = QStringLiteral("xdg-open"));
    ~DocumentOpener() override;

    // False when the opener could not be started (not installed); otherwise its end is awaited.
    bool open(const QString &path);
    // Whether an opener started here has not ended yet.
    bool watching() const { return !m_running.empty(); }

private:
    void poll();

    struct Running {
        pid_t pid;
        QString path;
    };
    Failed m_failed;
    QString m_program;
    std::vector<Running> m_running;
    QTimer m_timer;
};

} // namespace platform
