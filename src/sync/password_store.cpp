/*
 * Reads, writes and deletes passwords in the desktop's keyring, making plain blocking calls out of
 * QtKeychain's asynchronous jobs. Each of these calls first checks for a session bus, then sets up
 * a job on its own stack and passes it to runJob, which waits in a nested event loop until the job
 * ends or the time is up. A failed read gives no value, a failed write gives false and a failed
 * removal is not reported.
 */
#include "sync/password_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace karteko {
namespace {

const QString Service = QStringLiteral("Karteko contacts server");

// Runs a keyring job to its end, or gives up after a while.
bool runJob(QKeychain::Job &job)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    job.start();
    // The job may finish inside start(); the quit would then come before exec(), and the loop
    // would wait for the timer.
    if (!finished)
        loop.exec();
    return finished && job.error() == QKeychain::NoError;
}

} // namespace

bool keyringReachable()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QString passwordService()
{
    return Service;
}

QString passwordKey(const QString &user, const QString &bookUrl)
{
    return user + u'@' + bookUrl;
}

std::optional<QString> readPassword(const QString &key)
{
    if (!keyringReachable())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    if (!runJob(job))
        return std::nullopt;
    return job.textData();
}

bool storePassword(const QString &key, const QString &password)
{
    if (!keyringReachable())
        return false;
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(password);
    return runJob(job);
}

void removePassword(const QString &key)
{
    if (!keyringReachable())
        return;
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    runJob(job);
}

} // namespace karteko
