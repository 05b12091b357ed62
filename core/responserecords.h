#ifndef RESPONSERECORDS_H
#define RESPONSERECORDS_H

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <deque>
#include <vector>

// The rows one response asks to be written, read from the document before
// the database is touched. Every row has fixed slots, one per column of the
// statement that writes it; a key the response did not send stays NULL.

// One column value: NULL, an integer or a text.
struct RowValue
{
    enum Kind : quint8 { Null, Integer, Text };
    Kind kind = Null;
    qint64 integer = 0;
    QString text;

    void setText(QString value)
    {
        kind = Text;
        text = std::move(value);
    }
    void setInteger(qint64 value)
    {
        kind = Integer;
        integer = value;
    }
    bool isNull() const { return kind == Null; }
};

struct ProjectRecord
{
    // the columns of the Projects insert, in its order
    enum Column {
        Id, Title, Summ, Text, Date, Type, Tender, Link, CurrencyId, Pro, Category, Subcategory, Country, City,
        SectionType, PriceBy, Logo, PreferGrt, ColumnCount
    };
    struct Attachment
    {
        qint64 projectId = 0;
        RowValue size;
        RowValue link;
    };
    std::array<RowValue, ColumnCount> values;
    std::vector<Attachment> attachments;
};

struct FolderRecord
{
    qint64 id = 0;
    RowValue name;
};

struct ContactRecord
{
    // the columns of the Contacts insert, in its order
    enum Column { Id, Login, Uname, Usurname, Photo, Link, Date, IsPro, IsProTest, Role, IsTeam, ColumnCount };
    std::array<RowValue, ColumnCount> values;
    // the membership in the folder being read
    RowValue lastRead;      // i_last_read, the text as sent
    RowValue hisLastPost;   // integer
    int orderBy = 0;
};

struct MessageRecord
{
    RowValue id;
    RowValue contactId;
    RowValue text;
};

// A reference table: its columns (the first is the id), which of them are
// integers, and the settings that keep the count and version of a refresh.
struct ReferenceTable
{
    const char *table;
    std::array<const char *, 4> columns;
    int columnCount;
    std::array<bool, 4> integer;
    const char *countSetting;
    const char *versionSetting;
};

struct ReferenceRecord
{
    std::array<RowValue, 4> values;
};

// What one call result of a response writes, in the order of the response.
struct ResponseBatch
{
    enum Kind { Projects, Folders, Contacts, NewMessages, Reference };
    Kind kind = Projects;
    int number = 0;                         // section or folder
    const ReferenceTable *table = nullptr;  // for Reference
    // deques: a long result grows without moving what was read
    std::deque<ProjectRecord> projects;
    std::deque<FolderRecord> folders;
    std::deque<ContactRecord> contacts;
    std::deque<MessageRecord> messages;
    std::deque<ReferenceRecord> rows;
};

// Settings a response writes, name and value, in order.
using SettingWrites = QList<QPair<QString, QString>>;

#endif // RESPONSERECORDS_H
