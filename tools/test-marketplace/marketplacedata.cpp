/*
 * Builds the marketplace content from a seed: reference tables, projects in sections 1, 2 and 4,
 * contacts, message folders and unread messages. All of it is drawn from one linear congruential
 * generator. Every choice draws from m_state in a fixed order, so inserting or reordering a
 * random() call changes everything generated after it for the same seed. addProject and addMessage
 * add news later with fresh ids, and folder looks a folder up by id.
 */
#include "marketplacedata.h"

namespace {

const QStringList titles = {
    QStringLiteral("Разработать логотип &quot;Колокольчик&quot; &ndash; срочно"),
    QStringLiteral("Вёрстка лендинга для салона красоты"),
    QStringLiteral("Перевод технической документации &amp; инструкций"),
    QStringLiteral("Интернет-магазин на 1С-Битрикс &ndash; доработка корзины"),
    QStringLiteral("Настройка рекламы в Яндекс.Директ"),
    QStringLiteral("Написать 20 статей для блога о путешествиях"),
    QStringLiteral("Мобильное приложение &quot;Доставка еды&quot; (iOS + Android)"),
    QStringLiteral("Парсер цен конкурентов на Python"),
    QStringLiteral("Дизайн упаковки для чая &#039;Утро&#039;"),
    QStringLiteral("Озвучка рекламного ролика, мужской голос"),
    QStringLiteral("Сайт-визитка для юридической фирмы"),
    QStringLiteral("Бухгалтерское сопровождение ИП &mdash; УСН"),
    QStringLiteral("3D-визуализация интерьера кухни"),
    QStringLiteral("Монтаж видео для YouTube-канала"),
    QStringLiteral("Исправить ошибки в WordPress-теме"),
    QStringLiteral("Фирменный стиль для кофейни &laquo;Зерно&raquo;"),
};

const QStringList descriptions = {
    QStringLiteral("Нужен опытный исполнитель. Сроки сжатые, оплата поэтапная. Подробности &ndash; в личных сообщениях."),
    QStringLiteral("Требуется выполнить работу по ТЗ. Примеры работ обязательны. Бюджет обсуждается."),
    QStringLiteral("Ищем постоянного исполнителя &amp; партнёра на долгий срок. Работа через &quot;Безопасную сделку&quot;."),
    QStringLiteral("Проект небольшой, но важный. Просьба указывать сроки и стоимость в предложении."),
};

const QStringList countryNames = {
    QStringLiteral("Россия"), QStringLiteral("Украина"), QStringLiteral("Беларусь"), QStringLiteral("Казахстан"),
    QStringLiteral("Молдова"), QStringLiteral("Латвия"), QStringLiteral("Литва"), QStringLiteral("Эстония"),
    QStringLiteral("Грузия"), QStringLiteral("Армения"), QStringLiteral("Азербайджан"), QStringLiteral("Узбекистан"),
    QStringLiteral("Германия"), QStringLiteral("Израиль"), QStringLiteral("США"), QStringLiteral("Канада"),
};

const QStringList cityNames = {
    QStringLiteral("Москва"), QStringLiteral("Санкт-Петербург"), QStringLiteral("Новосибирск"),
    QStringLiteral("Екатеринбург"), QStringLiteral("Казань"), QStringLiteral("Киев"), QStringLiteral("Минск"),
    QStringLiteral("Алматы"), QStringLiteral("Одесса"), QStringLiteral("Харьков"), QStringLiteral("Рига"),
    QStringLiteral("Самара"), QStringLiteral("Омск"), QStringLiteral("Ростов-на-Дону"), QStringLiteral("Уфа"),
};

const QStringList groupNames = {
    QStringLiteral("Разработка сайтов"), QStringLiteral("Дизайн"), QStringLiteral("Программирование"),
    QStringLiteral("Тексты"), QStringLiteral("Переводы"), QStringLiteral("Реклама и маркетинг"),
    QStringLiteral("Аудио/Видео"), QStringLiteral("Фотография"), QStringLiteral("Консалтинг"),
    QStringLiteral("Архитектура/Интерьер"), QStringLiteral("Анимация"), QStringLiteral("Менеджмент"),
};

const QStringList professionNames = {
    QStringLiteral("Веб-программирование"), QStringLiteral("Верстка"), QStringLiteral("Логотипы"),
    QStringLiteral("Иллюстрации"), QStringLiteral("Копирайтинг"), QStringLiteral("Рерайтинг"),
    QStringLiteral("Технический перевод"), QStringLiteral("Контекстная реклама"), QStringLiteral("SMM"),
    QStringLiteral("Видеомонтаж"), QStringLiteral("Интерьеры"), QStringLiteral("Мобильные приложения"),
};

const QStringList firstNames = {
    QStringLiteral("Иван"), QStringLiteral("Мария"), QStringLiteral("Алексей"), QStringLiteral("Ольга"),
    QStringLiteral("Дмитрий"), QStringLiteral("Анна"), QStringLiteral("Сергей"), QStringLiteral("Елена"),
};

const QStringList lastNames = {
    QStringLiteral("Иванов"), QStringLiteral("Петрова"), QStringLiteral("Сидоров"), QStringLiteral("Кузнецова"),
    QStringLiteral("Смирнов"), QStringLiteral("Попова"), QStringLiteral("Волков"), QStringLiteral("Лебедева"),
};

const QStringList messageTexts = {
    QStringLiteral("Здравствуйте! Готов взяться за ваш проект, сроки &ndash; 3 дня."),
    QStringLiteral("Добрый день, можете прислать ТЗ подробнее?"),
    QStringLiteral("Спасибо за работу, всё отлично!"),
    QStringLiteral("Когда будет готов первый вариант?"),
    QStringLiteral("Отправил макеты на почту, посмотрите, пожалуйста."),
};

} // namespace

// The multiplier and increment are the common 32-bit LCG pair, and unsigned arithmetic wraps
// modulo 2^32. Shifting out the low 8 bits drops the bits with the shortest periods and leaves
// 24-bit values.
quint32 MarketplaceData::random()
{
    // a small LCG: the same seed gives the same marketplace on every platform
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
}

int MarketplaceData::random(int bound)
{
    // A bound of zero or less yields 0 instead of taking a remainder by zero, so zero sizes are
    // allowed.
    return bound <= 0 ? 0 : int(random() % quint32(bound));
}

MarketplaceData::MarketplaceData(const MarketplaceSizes &sizes, quint32 seed, qint64 now)
    : m_sizes(sizes)
    , m_state(seed)
{
    // Only seed % 28 + 1 varies the tables version, so seeds 1 and 29 share it.
    tablesVersion = QStringLiteral("2026.12.%1").arg(seed % 28 + 1);

    for (int i = 1; i <= sizes.countries; ++i) {
        // Names cycle through the list, and once it is used up a number is appended: with 25
        // countries and 16 names, country 17 reuses the first name followed by " 17".
        const QString base = countryNames.at((i - 1) % countryNames.size());
        countries << ReferenceRow{i, i <= countryNames.size() ? base : base + QStringLiteral(" %1").arg(i), 0, i};
    }
    for (int i = 1; i <= sizes.cities; ++i) {
        const QString base = cityNames.at((i - 1) % cityNames.size());
        // Cities are spread round-robin over the countries: with 25 countries, city 26 belongs to
        // country 1; with no countries the parent is 0.
        cities << ReferenceRow{i, i <= cityNames.size() ? base : base + QStringLiteral("-%1").arg(i),
                               sizes.countries > 0 ? (i - 1) % sizes.countries + 1 : 0, i};
    }
    for (int i = 1; i <= sizes.profGroups; ++i) {
        const QString base = groupNames.at((i - 1) % groupNames.size());
        profGroups << ReferenceRow{i, i <= groupNames.size() ? base : base + QStringLiteral(" %1").arg(i), 0, i};
    }
    for (int i = 1; i <= sizes.professions; ++i) {
        const QString base = professionNames.at((i - 1) % professionNames.size());
        // Specialisation names always carry their number, so they stay distinct even within the
        // first pass of the list.
        professions << ReferenceRow{i, base + QStringLiteral(" %1").arg(i),
                                    sizes.profGroups > 0 ? (i - 1) % sizes.profGroups + 1 : 0, i};
    }

    for (int section : {1, 2, 4}) {
        // Each project is i * 600 seconds older than the newest, plus up to 299 seconds of jitter:
        // for i = 2 it is 1200 to 1499 seconds old.
        for (int i = 0; i < sizes.projectsPerSection; ++i)
            projects << makeProject(section, now - qint64(i) * 600 - random(300));
    }
    // Sorting by post date merges the three sections into one newest-first list, which
    // writeProjects relies on when it cuts a listing.
    std::sort(projects.begin(), projects.end(),
              [](const Project &a, const Project &b) { return a.postDate > b.postDate; });

    // contacts
    const int contactCount = qMax(1, (sizes.folders + 1) * sizes.contactsPerFolder / 2);
    // With the defaults, (3 + 1) * 8 / 2 gives 16 contacts with uids 1000 to 1015; qMax keeps at
    // least one contact for the folders and messages below.
    for (int i = 0; i < contactCount; ++i) {
        Contact c;
        c.uid = 1000 + i;
        c.login = QStringLiteral("user%1").arg(c.uid);
        c.uname = firstNames.at(random(firstNames.size()));
        c.usurname = lastNames.at(random(lastNames.size()));
        c.photo = QStringLiteral("photo_%1.png").arg(c.uid);
        c.role = random(2);
        c.isTeam = random(5) == 0;
        c.isPro = random(3) == 0;
        c.isProTest = 0;
        c.myLastPost = now - 3600 * (1 + random(200));
        c.hisLastPost = now - 3600 * (1 + random(200));
        // Every third contact, starting with the first, has read only up to a minute before the
        // contact's last post and so counts as unread.
        const bool unread = i % 3 == 0;
        c.iLastRead = unread ? c.hisLastPost - 60 : c.hisLastPost;
        c.msgCount = 1 + random(40);
        contacts.insert(c.uid, c);
    }
    const QList<int> uids = contacts.keys();

    // Folder 0 lists all contacts. Favourites and ignored contacts are picked by uid: uid % 4 == 1
    // gives 1001, 1005 and so on, and uid % 11 == 5 gives 1006.
    Folder all{0, QStringLiteral("Все"), uids};
    Folder notRead{-7, QStringLiteral("Непрочитанные"), {}};
    Folder favorites{-1, QStringLiteral("Избранные"), {}};
    Folder ignore{-2, QStringLiteral("Игнорирую"), {}};
    Folder paid{-6, QStringLiteral("Платные рассылки"), {}};
    for (int uid : uids) {
        const Contact &c = contacts[uid];
        if (c.iLastRead < c.hisLastPost)
            notRead.contacts << uid;
        if (uid % 4 == 1)
            favorites.contacts << uid;
        if (uid % 11 == 5)
            ignore.contacts << uid;
    }
    // The fixed folders go first, in the order 0, -1, -2, -6, -7; folder -6 always stays empty.
    folders << all << favorites << ignore << paid << notRead;

    const QStringList serverFolderNames = {QStringLiteral("R&amp;D"), QStringLiteral("Заказчики"),
                                           QStringLiteral("Исполнители &quot;VIP&quot;"), QStringLiteral("Архив")};
    for (int f = 0; f < sizes.folders; ++f) {
        Folder folder;
        // Server folder ids step by 28 from 12: 12, 40, 68 and so on.
        folder.id = f == 0 ? 12 : 12 + f * 28;
        folder.name = f < serverFolderNames.size() ? serverFolderNames.at(f)
                                                   : QStringLiteral("Папка %1").arg(f + 1);
        // Each folder takes a window of consecutive contacts that starts three further on for each
        // folder and wraps round the list. The contains check drops repeats when contactsPerFolder
        // exceeds the number of contacts.
        for (int i = 0; i < sizes.contactsPerFolder && !uids.isEmpty(); ++i) {
            const int uid = uids.at((f * 3 + i) % uids.size());
            if (!folder.contacts.contains(uid))
                folder.contacts << uid;
        }
        folders << folder;
    }

    // New messages go round-robin to the unread contacts, one minute apart going back from now.
    // Uid 1000 is always unread, so the list is never empty here.
    for (int i = 0; i < sizes.newMessages && !notRead.contacts.isEmpty(); ++i) {
        const int uid = notRead.contacts.at(i % notRead.contacts.size());
        messages << Message{m_nextMessageId++, uid, messageTexts.at(random(messageTexts.size())),
                            now - 60 * (i + 1)};
    }
}

Project MarketplaceData::makeProject(int section, qint64 postDate)
{
    Project p;
    p.id = m_nextProjectId++;
    p.section = section;
    p.name = titles.at(random(titles.size()));
    p.descr = descriptions.at(random(descriptions.size()));
    // A quarter of the projects have no budget; the rest cost a multiple of 500 between 500 and
    // 30000.
    p.cost = random(4) == 0 ? 0 : (1 + random(60)) * 500;
    p.currency = random(4);
    p.postDate = postDate;
    p.kind = section == 2 ? 7 : (section == 4 ? 4 : 1);
    p.proOnly = random(6) == 0;
    p.offersCount = random(40);
    p.category = m_sizes.profGroups > 0 ? 1 + random(m_sizes.profGroups) : 0;
    p.subcategory = m_sizes.professions > 0 ? 1 + random(m_sizes.professions) : 0;
    // Two thirds of the projects get a city, and the country is taken from that city, so the pair
    // always agrees.
    if (random(3) != 0 && m_sizes.cities > 0) {
        const ReferenceRow &city = cities.at(random(cities.size()));
        p.city = city.id;
        p.country = city.parent;
    }
    // logoKind 0 leaves out the logo key, 1 sends it empty, and 2 to 4 name one of 23 shared logo
    // files.
    const int logoKind = random(5);
    p.sendLogoKey = logoKind != 0;
    p.logo = logoKind >= 2 ? QStringLiteral("logo_%1.png").arg(p.id % 23) : QString();
    p.priceby = 1 + random(4);
    p.preferGrt = random(3) == 0;
    // Ids start at 100000, which 4 divides, so with the default the first project made carries one
    // or two attachments of 1 KiB to just over 5 MiB.
    if (m_sizes.attachmentsEvery > 0 && p.id % m_sizes.attachmentsEvery == 0) {
        const int count = 1 + random(2);
        for (int i = 0; i < count; ++i)
            p.attachments << Attachment{1024 + random(5 * 1024 * 1024),
                                        QStringLiteral("/users/files/%1/tz_%2.doc").arg(p.id).arg(i + 1)};
    }
    return p;
}

int MarketplaceData::addProject(int section, qint64 now)
{
    // Prepending keeps the list newest first without sorting again.
    projects.prepend(makeProject(section, now));
    return projects.first().id;
}

int MarketplaceData::addMessage(int uid, const QString &text, qint64 now)
{
    // The message is stored even for an unknown uid. Only a known contact gets its last post and
    // count updated and is added to folder -7 if not there yet.
    messages << Message{m_nextMessageId++, uid, text, now};
    if (contacts.contains(uid)) {
        Contact &c = contacts[uid];
        c.hisLastPost = now;
        c.msgCount += 1;
        for (Folder &f : folders) {
            if (f.id == -7 && !f.contacts.contains(uid))
                f.contacts << uid;
        }
    }
    return messages.last().id;
}

const Folder *MarketplaceData::folder(int id) const
{
    // The pointer points into folders and stays valid only while that list is not changed.
    for (const Folder &f : folders) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}
