#include "../../interchange_assets/DatabaseServer.h"
#include "PageCheck.h"
#include "TestMain.h"
#include "assets/AssetDatabase.h"
#include "preferences/AssetsPreferences.h"
#include "preferences/PreferencesDialog.h"

#include <nkKernelServices/nkLogService.h>
#include <nkKernelServices/nkPlatformService.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>

using kernel::AssetStore;

/// The page of the asset database, with the database behind it.
class TestAssetsPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        store({});
        m_database = std::make_unique<AssetDatabase>();
        m_page = std::make_unique<AssetsPreferences>();
        m_page->loadToPage();
    }
    void cleanup()
    {
        m_page.reset();
        m_database.reset();
        store({});
    }

    void shows_the_file_of_ones_own_and_where_it_is()
    {
        QCOMPARE(m_page->getName(), QStringLiteral("Assets"));
        QVERIFY(own()->isChecked() && !url()->isEnabled() && !password()->isEnabled());
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("assets.sqlite")));
        const QByteArray before = PageCheck::storedBytes();
        m_page->storeFromPage();
        QCOMPARE(PageCheck::storedBytes(), before);
    }

    void a_server_is_used_when_it_is_stored_and_shown_then()
    {
        QSignalSpy replaced(m_database.get(), &AssetDatabase::replaced);
        server()->setChecked(true);
        QTest::keyClicks(url(), QStringLiteral("postgresql://anna@db.example/assets"));
        QCOMPARE(replaced.size(), 0);
        m_page->storeFromPage();
        m_page->apply();
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(AssetDatabase::url(), QStringLiteral("postgresql://anna@db.example/assets"));
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("assets on db.example")));
        own()->setChecked(true);
        m_page->storeFromPage();
        QCOMPARE(replaced.size(), 2);
        QVERIFY(AssetStore::installed()->place().endsWith(QLatin1String("assets.sqlite")));
    }

    void a_password_is_never_shown_and_never_written_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isPasted");
        const QString plain = QStringLiteral("postgresql://anna:s3cret@db.example/assets");
        QTest::newRow("typed into the URL") << plain << false;
        QTest::newRow("pasted into the URL") << plain << true;
        QTest::newRow("typed as an option")
            << QStringLiteral("postgresql://anna@db.example/assets?password=s3cret") << false;
        QTest::newRow("pasted as an option")
            << QStringLiteral("postgresql://anna@db.example/assets?password=s3cret") << true;
    }
    void a_password_is_never_shown_and_never_written()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isPasted);
        QSignalSpy reports(&nkLogService::the(), &nkLogService::reported);
        server()->setChecked(true);
        if (isPasted) {
            url()->insert(typed);
            Q_EMIT url()->textEdited(url()->text());
        } else {
            QTest::keyClicks(url(), typed);
        }
        QVERIFY(!isPasted || !url()->text().contains(QLatin1String("s3cret")));
        m_page->storeFromPage();
        QCOMPARE(url()->text(), QStringLiteral("postgresql://anna@db.example/assets"));
        QCOMPARE(password()->echoMode(), QLineEdit::Password);
        QVERIFY2(password()->text().isEmpty(), "gone from the page once it is in use");
        QCOMPARE(used().password(), QStringLiteral("s3cret"));
        QVERIFY(PageCheck::storedBytes().contains("db.example"));
        QVERIFY(!PageCheck::storedBytes().contains("s3cret"));
        for (const QVariantList &report : qAsConst(reports)) {
            QVERIFY(!report.at(2).toString().contains(QLatin1String("s3cret")));
        }
    }

    void a_password_alone_connects_the_same_database_with_it()
    {
        store({QStringLiteral("postgresql://anna@db.example/assets")});
        m_page->loadToPage();
        QSignalSpy replaced(m_database.get(), &AssetDatabase::replaced);
        password()->setText(QStringLiteral("s3cret"));
        m_page->storeFromPage();
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(used().password(), QStringLiteral("s3cret"));
        m_page->loadToPage();
        m_page->storeFromPage();
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(used().password(), QStringLiteral("s3cret"));
    }

    void a_url_written_by_hand_shows_no_password_either()
    {
        m_database.reset();
        store({QStringLiteral("postgresql://anna:s3cret@db example/assets?password=s3cret")});
        m_page->loadToPage();
        QCOMPARE(url()->text(), QStringLiteral("postgresql://anna@db example/assets?"));
    }

    void a_url_that_is_none_is_told_and_not_stored()
    {
        QSignalSpy reports(&nkLogService::the(), &nkLogService::reported);
        server()->setChecked(true);
        url()->setText(QStringLiteral("mysql://anna:s3cret@db.example/assets"));
        m_page->storeFromPage();
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.at(0).at(2).toString().contains(QStringLiteral("postgresql://")));
        QVERIFY(!reports.at(0).at(2).toString().contains(QStringLiteral("s3cret")));
        QVERIFY(AssetDatabase::url().isEmpty());
        QVERIFY(AssetStore::installed());
    }

    void testing_the_file_answers_and_makes_nothing()
    {
        const QString path = nkPlatformService::the().getUserDataDirectory()
                             + QStringLiteral("assets.sqlite");
        QVERIFY(!QFile::exists(path));
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("can be used; nothing is kept in it yet")));
        QVERIFY(!QFile::exists(path));
        QString id;
        QVERIFY(AssetStore::installed()->publish(QStringLiteral("Chair"), "oak", id).isDone());
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("answers and can be used")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no database at all") > 0);
        file.close();
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("is no asset database")));
        QVERIFY(QFile::remove(path));
    }

    void testing_a_server_answers_in_one_sentence_and_changes_nothing()
    {
        DatabaseServer database(QStringLiteral("s3cret"));
        const QString trouble = database.start();
        QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
        server()->setChecked(true);
        url()->setText(database.url());
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("can be used; nothing is kept in it yet")));
        QVERIFY2(!url()->text().contains(QLatin1String("s3cret")), "moved away");
        testButton()->click();
        QVERIFY2(PageCheck::says(*m_page, QStringLiteral("nothing is kept in it yet")), "no table was made");
        QVERIFY2(AssetDatabase::url().isEmpty(), "not used before OK");
        password()->setText(QStringLiteral("wrong"));
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("wants another password")));
        password()->setText(QStringLiteral("s3cret"));
        m_page->storeFromPage();
        QString id;
        QVERIFY(AssetStore::installed()->publish(QStringLiteral("Chair"), "oak", id).isDone());
        // With the password that is in use.
        m_page->loadToPage();
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("answers and can be used")));
        database.kill();
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("is not to be reached")));
    }

    void a_test_of_nothing_says_what_a_url_looks_like()
    {
        server()->setChecked(true);
        testButton()->click();
        QVERIFY(PageCheck::says(*m_page, QStringLiteral("postgresql://user@host:5432/database")));
        own()->setChecked(true);
        QVERIFY2(!PageCheck::says(*m_page, QStringLiteral("postgresql://user@host")), "of another database");
    }

    void cancel_changes_not_a_byte_and_connects_nothing()
    {
        const QByteArray before = PageCheck::storedBytes();
        QSignalSpy replaced(m_database.get(), &AssetDatabase::replaced);
        PreferencesDialog dialog;
        dialog.show();
        server()->setChecked(true);
        url()->setText(QStringLiteral("postgresql://anna:s3cret@db.example/assets"));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(PageCheck::storedBytes(), before);
        QCOMPARE(replaced.size(), 0);
    }

    void the_search_finds_the_words_of_the_page()
    {
        PreferencesDialog dialog;
        auto *search = dialog.findChildren<QLineEdit *>().first();
        search->setText(QStringLiteral("connection url"));
        QVERIFY(!dialog.findChild<QListWidget *>()->item(0)->isHidden());
        search->setText(QStringLiteral("nowhere at all"));
        QVERIFY(dialog.findChild<QListWidget *>()->item(0)->isHidden());
    }

    void restore_defaults_shows_the_file_until_ok()
    {
        store({QStringLiteral("postgresql://anna@db.example/assets")});
        PreferencesDialog dialog;
        dialog.show();
        QVERIFY(server()->isChecked());
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::RestoreDefaults)->click();
        QVERIFY(own()->isChecked());
        QCOMPARE(AssetDatabase::url(), QStringLiteral("postgresql://anna@db.example/assets"));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(AssetDatabase::url().isEmpty());
        QVERIFY(AssetStore::installed()->place().endsWith(QLatin1String("assets.sqlite")));
    }

    void every_control_has_a_name_and_is_reached_by_keyboard()
    {
        server()->setChecked(true);
        QCOMPARE(PageCheck::unnamed(*m_page), QStringList());
        QCOMPARE(PageCheck::unreached(*m_page), QStringList());
    }

private:
    static void store(const QStringList &url)
    {
        nkPreferencesService::the().setStringListValue(AssetDatabase::preferenceKey(), url, true);
    }
    static interchange::AssetAddress used()
    {
        const auto *store = qobject_cast<interchange::SqlAssetStore *>(AssetStore::installed());
        return store ? store->address() : interchange::AssetAddress();
    }
    QRadioButton *own() const { return m_page->findChildren<QRadioButton *>().at(0); }
    QRadioButton *server() const { return m_page->findChildren<QRadioButton *>().at(1); }
    QLineEdit *url() const { return m_page->findChildren<QLineEdit *>().at(0); }
    QLineEdit *password() const { return m_page->findChildren<QLineEdit *>().at(1); }
    QPushButton *testButton() const { return PageCheck::button(*m_page, QStringLiteral("Test Connection")); }

    std::unique_ptr<AssetDatabase> m_database;
    std::unique_ptr<AssetsPreferences> m_page;
};

NK_TEST_MAIN(TestAssetsPreferences)
#include "test_assets_preferences.moc"
