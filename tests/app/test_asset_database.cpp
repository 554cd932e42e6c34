#include "assets/AssetDatabase.h"

#include <TestMain.h>
#include <kernel/services/PreferencesService.h>
#include <kernel/services/ServiceRegistry.h>
#include <nkKernelServices/nkLogService.h>
#include <nkKernelServices/nkPlatformService.h>

#include <QFile>

using kernel::AssetStore;
using kernel::PreferencesService;

/// Which asset database the preference chooses.
class TestAssetDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setUrl(QString()); }

    void without_a_preference_it_is_a_file_of_the_users_own()
    {
        const AssetDatabase database;
        QVERIFY(AssetStore::installed());
        const QString path = nkPlatformService::the().getUserDataDirectory()
                             + QStringLiteral("assets.sqlite");
        QCOMPARE(AssetStore::installed()->place(), path);
        QVERIFY(!QFile::exists(path));
        QString id;
        QVERIFY(AssetStore::installed()->publish(QStringLiteral("Chair"), "oak", id).isDone());
        QVERIFY(QFile::exists(path));
    }

    void a_url_in_the_preference_names_a_server_and_is_followed()
    {
        AssetDatabase database;
        QSignalSpy replaced(&database, &AssetDatabase::replaced);
        setUrl(QStringLiteral("postgresql://anna@db.example/assets"));
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(AssetStore::installed()->place(), QStringLiteral("assets on db.example"));
        setUrl(QString());
        QCOMPARE(replaced.size(), 2);
        QVERIFY(AssetStore::installed()->place().endsWith(QLatin1String("assets.sqlite")));
    }

    void a_password_in_the_preference_is_kept_in_memory_alone()
    {
        AssetDatabase database;
        QSignalSpy replaced(&database, &AssetDatabase::replaced);
        QSignalSpy reports(&nkLogService::the(), &nkLogService::reported);
        setUrl(QStringLiteral("postgresql://anna:s3cret@db.example/assets"));
        QCOMPARE(replaced.size(), 1);
        const auto *store = qobject_cast<interchange::SqlAssetStore *>(AssetStore::installed());
        QVERIFY(store);
        QCOMPARE(store->address().password(), QStringLiteral("s3cret"));
        QCOMPARE(url(), QStringLiteral("postgresql://anna@db.example/assets"));
        auto &preferences = kernel::ServiceRegistry::the().service<PreferencesService>();
        QVERIFY(preferences.flush());
        QFile file(preferences.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.contains("db.example"));
        QVERIFY(!written.contains("s3cret"));
        QCOMPARE(reports.size(), 1);
        QVERIFY(!reports.at(0).at(2).toString().contains(QLatin1String("s3cret")));
    }

    void a_url_that_is_not_understood_is_told_and_leaves_no_store()
    {
        const AssetDatabase database;
        QSignalSpy reports(&nkLogService::the(), &nkLogService::reported);
        setUrl(QStringLiteral("mysql://anna:s3cret@db.example/assets"));
        QVERIFY(!AssetStore::installed());
        QVERIFY(database.error().contains(QStringLiteral("postgresql://")));
        QCOMPARE(reports.size(), 1);
        QVERIFY(!reports.at(0).at(2).toString().contains(QLatin1String("s3cret")));
        setUrl(QString());
        QVERIFY(AssetStore::installed());
        QVERIFY(database.error().isEmpty());
    }

    void no_store_stays_behind()
    {
        {
            const AssetDatabase database;
        }
        QVERIFY(!AssetStore::installed());
    }

private:
    static void setUrl(const QString &url)
    {
        nkPreferencesService::the().setStringListValue(AssetDatabase::preferenceKey(), {url}, true);
    }
    static QString url()
    {
        return nkPreferencesService::the().getStringListValue(AssetDatabase::preferenceKey()).value(0);
    }
};

NK_TEST_MAIN(TestAssetDatabase)
#include "test_asset_database.moc"
