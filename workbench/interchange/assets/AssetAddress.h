#pragma once

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace interchange {

/// Where an asset database is: a file of its own, or a server. Holds the password of a server in memory and gives
/// it to nobody but the connection.
class AssetAddress
{
    Q_DECLARE_TR_FUNCTIONS(AssetAddress)

public:
    /// Nowhere.
    AssetAddress() = default;
    /// A database file. @param path absolute; the file is made when it is first needed, its folder must exist
    static AssetAddress ofFile(const QString &path);
    /// A server by its connection URL, `postgresql://USER:PASSWORD@HOST:PORT/DATABASE?OPTION=VALUE`: all parts
    /// but the scheme may be left out. Options are host (a folder means a local socket), port, user, dbname,
    /// password, sslmode, sslrootcert, sslcert and sslkey.
    /// @param error receives one sentence where the URL is none of these; it repeats no part of the URL that
    ///        may hold a password
    static AssetAddress ofUrl(const QString &url, QString *error);

    bool isValid() const { return m_kind != Kind::None; }
    bool isServer() const { return m_kind == Kind::Server; }
    /// For people: the path of the file, or host and database of the server.
    QString place() const;
    /// The URL of a server without its password; empty for a file.
    QString urlWithoutPassword() const;
    bool hasPassword() const { return !m_password.isEmpty(); }
    void setPassword(const QString &password) { m_password = password; }

    QString path() const { return m_path; }
    QString host() const { return m_host; }
    /// -1 for the usual one.
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString database() const { return m_database; }
    /// The sslmode and its companions, as `name='value'` with a blank between them.
    QString options() const { return m_options; }
    /// The text with every form of the password taken out.
    QString withoutPassword(QString text) const;

private:
    enum class Kind { None, File, Server };

    void takeOption(const std::pair<QString, QString> &option, QString *error);
    void addConnectOption(const QString &name, const QString &value, QString *error);

    Kind m_kind = Kind::None;
    QString m_path;
    QString m_url;
    QString m_host;
    int m_port = -1;
    QString m_user;
    QString m_password;
    QString m_database;
    QString m_options;
};

} // namespace interchange
