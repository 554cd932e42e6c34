#include "interchange/assets/AssetAddress.h"

#include <TestMain.h>

using interchange::AssetAddress;

/// Connection URLs of asset databases.
class TestAssetAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void a_url_names_every_part_of_a_server()
    {
        QString error;
        const AssetAddress address = AssetAddress::ofUrl(
            QStringLiteral("postgresql://an%20na:pa%3Ass@db.example:5433/our%20assets"
                           "?sslmode=verify-full&sslrootcert=/c%27a.pem"),
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(address.isServer());
        QCOMPARE(address.user(), QStringLiteral("an na"));
        QCOMPARE(address.password(), QStringLiteral("pa:ss"));
        QCOMPARE(address.host(), QStringLiteral("db.example"));
        QCOMPARE(address.port(), 5433);
        QCOMPARE(address.database(), QStringLiteral("our assets"));
        QCOMPARE(address.options(), QStringLiteral(" sslmode='verify-full' sslrootcert='/c\\'a.pem'"));
        QCOMPARE(address.place(), QStringLiteral("our assets on db.example"));
    }

    void options_may_name_the_parts_too()
    {
        QString error;
        const AssetAddress address = AssetAddress::ofUrl(
            QStringLiteral("  postgresql:///?host=/run/pg&port=99&user=u&dbname=d&password=secret "), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(address.host(), QStringLiteral("/run/pg"));
        QCOMPARE(address.port(), 99);
        QCOMPARE(address.user(), QStringLiteral("u"));
        QCOMPARE(address.database(), QStringLiteral("d"));
        QCOMPARE(address.password(), QStringLiteral("secret"));
        QVERIFY(!address.urlWithoutPassword().contains(QLatin1String("secret")));
        QVERIFY(address.urlWithoutPassword().contains(QLatin1String("dbname=d")));
    }

    void what_is_not_understood_is_told_without_repeating_it_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("other scheme") << QStringLiteral("mysql://a:secret@h/d");
        QTest::newRow("no URL") << QStringLiteral("host=h password=secret");
        QTest::newRow("broken") << QStringLiteral("postgresql://a:secret@h:port/d");
        QTest::newRow("unknown option") << QStringLiteral("postgresql://h/d?passfile=secret");
        QTest::newRow("split option") << QStringLiteral("postgresql://h/d?sslcert=a;password=secret");
    }
    void what_is_not_understood_is_told_without_repeating_it()
    {
        QFETCH(QString, url);
        QString error;
        QVERIFY(!AssetAddress::ofUrl(url, &error).isValid());
        QVERIFY(error.contains(QStringLiteral("connection URL")));
        QVERIFY2(!error.contains(QLatin1String("secret")), qPrintable(error));
    }

    void a_file_is_named_by_its_path()
    {
        const AssetAddress address = AssetAddress::ofFile(QStringLiteral("/a/b.sqlite"));
        QVERIFY(address.isValid() && !address.isServer());
        QCOMPARE(address.place(), QStringLiteral("/a/b.sqlite"));
        QVERIFY(!AssetAddress().isValid());
    }

    void a_password_is_taken_out_of_foreign_texts()
    {
        QString error;
        const AssetAddress address = AssetAddress::ofUrl(QStringLiteral("postgresql://a:p%40ss@h/d"), &error);
        QCOMPARE(address.withoutPassword(QStringLiteral("no p@ss, no p%40ss")),
                 QStringLiteral("no ..., no ..."));
    }
};

NK_GUILESS_TEST_MAIN(TestAssetAddress)
#include "test_asset_address.moc"
