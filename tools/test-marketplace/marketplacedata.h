#ifndef MARKETPLACEDATA_H
#define MARKETPLACEDATA_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Sizes of the seeded marketplace.
struct MarketplaceSizes
{
    int projectsPerSection = 30;
    int countries = 25;
    int cities = 100;
    int profGroups = 12;
    int professions = 60;
    int folders = 3;            // server message folders besides the fixed ones
    int contactsPerFolder = 8;
    int newMessages = 6;
    int attachmentsEvery = 4;   // every n-th project carries attachments
    int listingLength = 0;      // projects a section lists, newest first; 0: all of them
};

struct Attachment
{
    qint64 size = 0;
    QString link;
};

struct Project
{
    int id = 0;
    int section = 1;          // 1, 2 or 4
    QString name;             // HTML as the site keeps it (entities included)
    QString descr;
    int cost = 0;             // 0: no budget
    int currency = 0;
    qint64 postDate = 0;
    int kind = 1;
    int proOnly = 0;
    int offersCount = 0;
    int category = 0;
    int subcategory = 0;
    int country = 0;          // 0: not given
    int city = 0;
    QString logo;             // path below /images/, empty: none
    bool sendLogoKey = true;
    int priceby = 1;
    int preferGrt = 0;
    QList<Attachment> attachments;
};

struct Contact
{
    int uid = 0;
    QString login;
    QString uname;
    QString usurname;
    QString photo;            // path below /images/
    int role = 0;
    int isTeam = 0;
    int isPro = 0;
    int isProTest = 0;
    qint64 iLastRead = 0;
    qint64 myLastPost = 0;
    qint64 hisLastPost = 0;
    int msgCount = 0;
};

struct Folder
{
    int id = 0;
    QString name;             // HTML as the site keeps it
    QList<int> contacts;      // uids
};

struct Message
{
    int id = 0;
    int uid = 0;
    QString text;
    qint64 postTime = 0;
};

struct ReferenceRow
{
    int id = 0;
    QString name;
    int parent = 0;           // country of a city, group of a profession
    int pos = 0;
};

// Deterministic, realistic content of the test marketplace: the same seed
// always gives the same projects, contacts and tables.
class MarketplaceData
{
public:
    MarketplaceData(const MarketplaceSizes &sizes, quint32 seed, qint64 now);

    QList<Project> projects;          // newest first
    QList<ReferenceRow> countries;
    QList<ReferenceRow> cities;
    QList<ReferenceRow> profGroups;
    QList<ReferenceRow> professions;
    QList<Folder> folders;            // fixed folders 0, -1, -2, -6, -7 first, then the server's
    QMap<int, Contact> contacts;
    QList<Message> messages;
    QString tablesVersion;

    // news appearing while the marketplace runs
    int addProject(int section, qint64 now);
    int addMessage(int uid, const QString &text, qint64 now);

    const Folder *folder(int id) const;
    const MarketplaceSizes &sizes() const { return m_sizes; }

private:
    Project makeProject(int section, qint64 postDate);

    MarketplaceSizes m_sizes;
    quint32 m_state;
    int m_nextProjectId = 100000;
    int m_nextMessageId = 500000;

    quint32 random();
    int random(int bound);
};

#endif // MARKETPLACEDATA_H
