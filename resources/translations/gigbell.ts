<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>About</name>
    <message>
        <source>&lt;a href="http://marketplace.example"&gt;marketplace.example&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Gigbell v. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
</context>
<context>
    <name>DatabaseProblemBox</name>
    <message>
        <source>The database %1 is not a file.</source>
        <translation>База данных %1 не является файлом.</translation>
    </message>
    <message>
        <source>The database file %1 belongs to another user (%2).</source>
        <translation>Файл базы данных %1 принадлежит другому пользователю (%2).</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: its permissions forbid it.</source>
        <translation>Файл базы данных %1 нельзя прочитать: это запрещают его права доступа.</translation>
    </message>
    <message>
        <source>The database file %1 is empty: an earlier start was stopped while creating it.</source>
        <translation>Файл базы данных %1 пуст: прошлый запуск был прерван во время его создания.</translation>
    </message>
    <message>
        <source>The file %1 is not a database.</source>
        <translation>Файл %1 не является базой данных.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged (%2).</source>
        <translation>Файл базы данных %1 повреждён (%2).</translation>
    </message>
    <message>
        <source>The database file %1 lacks tables the program needs: %2.</source>
        <translation>В файле базы данных %1 нет нужных программе таблиц: %2.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be written: it is read-only.</source>
        <translation>В файл базы данных %1 нельзя записать: он только для чтения.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written, so the database in it cannot be used.</source>
        <translation>В папку %1 нельзя записывать, поэтому базой данных в ней пользоваться невозможно.</translation>
    </message>
    <message>
        <source>The disk that holds the database file %1 is full.</source>
        <translation>Диск, на котором лежит файл базы данных %1, заполнен.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be written (%2); the disk may be full.</source>
        <translation>В файл базы данных %1 не удаётся записать (%2); возможно, диск заполнен.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be opened (%2).</source>
        <translation>Файл базы данных %1 не открывается (%2).</translation>
    </message>
    <message>
        <source>Gigbell</source>
        <translation>Gigbell</translation>
    </message>
    <message>
        <source>Move it aside to start anew: the file stays in its folder under a name with today's date, and you enter your account again.</source>
        <translation>Отложите его, чтобы начать заново: файл останется в своей папке под именем с сегодняшней датой, а аккаунт нужно будет ввести снова.</translation>
    </message>
    <message>
        <source>Move it aside and start anew</source>
        <translation>Отложить его и начать заново</translation>
    </message>
    <message>
        <source>Free some space or make the folder writable, then start Gigbell again.</source>
        <translation>Освободите место или разрешите запись в папку, затем запустите Gigbell снова.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>The database %1 could not be created: %2</source>
        <translation>Не удалось создать базу данных %1: %2</translation>
    </message>
    <message>
        <source>The database file %1 could not be moved aside; nothing was changed.</source>
        <translation>Не удалось отложить файл базы данных %1; ничего не изменено.</translation>
    </message>
</context>
<context>
    <name>GButtonRect</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GFilterButton</name>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
</context>
<context>
    <name>GItemPreviewProject</name>
    <message>
        <source> tender</source>
        <translation>предложение</translation>
    </message>
    <message>
        <source> tenderes</source>
        <translation>предложения</translation>
    </message>
    <message>
        <source> tenders</source>
        <translation>предложений</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Конкурс</translation>
    </message>
    <message>
        <source>Freelance</source>
        <translation>Фриланс</translation>
    </message>
    <message>
        <source>Gb</source>
        <translation>гб</translation>
    </message>
    <message>
        <source>In office</source>
        <translation>В офис</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>кб</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>мб</translation>
    </message>
    <message>
        <source>by agreement</source>
        <translation>по договоренности</translation>
    </message>
    <message>
        <source>day</source>
        <translation>день</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>час</translation>
    </message>
    <message>
        <source>mount</source>
        <translation>месяц</translation>
    </message>
    <message>
        <source>project</source>
        <translation>проект</translation>
    </message>
</context>
<context>
    <name>GItemPrivateMessage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GItemProject</name>
    <message>
        <source> tender</source>
        <translation>предложение</translation>
    </message>
    <message>
        <source> tenderes</source>
        <translation>предложения</translation>
    </message>
    <message>
        <source> tenders</source>
        <translation>предложений</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Конкурс</translation>
    </message>
    <message>
        <source>Freelance</source>
        <translation>Фриланс</translation>
    </message>
    <message>
        <source>In office</source>
        <translation>в офис</translation>
    </message>
    <message>
        <source>by agreement</source>
        <translation>по договоренности</translation>
    </message>
    <message>
        <source>day</source>
        <translation>день</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>час</translation>
    </message>
    <message>
        <source>mount</source>
        <translation>месяц</translation>
    </message>
    <message>
        <source>project</source>
        <translation>проект</translation>
    </message>
</context>
<context>
    <name>GLeftMenu</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Конкурс</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранные</translation>
    </message>
    <message>
        <source>Freelance</source>
        <translation>Фриланс</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорирую</translation>
    </message>
    <message>
        <source>In office</source>
        <translation>В офис</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Непрочитанные</translation>
    </message>
    <message>
        <source>Paid mail</source>
        <translation>Платные рассылки</translation>
    </message>
</context>
<context>
    <name>GToolMessage</name>
    <message>
        <source>Mark all to read</source>
        <translation>Отметить все как прочитанные</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проект</translation>
    </message>
</context>
<context>
    <name>GTopMenu</name>
    <message>
        <source>Private messages</source>
        <translation>Личные сообщения</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>The desktop&apos;s keyring did not give the password</source>
        <translation>Связка ключей рабочего стола не выдала пароль</translation>
    </message>
</context>
<context>
    <name>FilterItemSection</name>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>&lt;a href="javascript(0)"&gt;This test section&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterWidget</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>All city</source>
        <translation>Все города</translation>
    </message>
    <message>
        <source>All country</source>
        <translation>Все страны</translation>
    </message>
    <message>
        <source>Budget project:</source>
        <translation>Бюджет проекта:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Keystring:</source>
        <translation>Ключевые слова:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Месторасположение:</translation>
    </message>
    <message>
        <source>Only projects involving a transaction without the risk</source>
        <translation>Только проекты, предусматривающие сделку без риска</translation>
    </message>
    <message>
        <source>Only watch my specialization</source>
        <translation>Показывать только мои специализации</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Show section:</source>
        <translation>Показывать разделы:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Watch projects with unspecified budget</source>
        <translation>Смотреть проекты с неуказанным бюджетом</translation>
    </message>
    <message>
        <source>You can not add a sub, if you have added the entire section</source>
        <translation>Вы не можете добавить подраздел, если выбран весь раздел</translation>
    </message>
    <message>
        <source>from:</source>
        <translation>от:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>до:</translation>
    </message>
</context>
<context>
    <name>GigCore</name>
    <message>
        <source>The secure connection to the server failed: %1</source>
        <translation>Не удалось установить защищённое соединение с сервером: %1</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not the marketplace&apos;s reply.</source>
        <translation>Ответ сервера не является ответом биржи.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Сервер не ответил вовремя.</translation>
    </message>
    <message>
        <source>The server answered with HTTP error %1.</source>
        <translation>Сервер ответил ошибкой HTTP %1.</translation>
    </message>
    <message>
        <source>The server could not be reached: %1.</source>
        <translation>Не удалось связаться с сервером: %1.</translation>
    </message>
    <message>
        <source>The server sent the request on to %1; it was not followed.</source>
        <translation>Сервер перенаправил запрос на %1; перенаправление не выполнено.</translation>
    </message>
    <message>
        <source>The marketplace did not accept the login and password: %1</source>
        <translation>Биржа не приняла логин и пароль: %1</translation>
    </message>
    <message>
        <source>The server reported an error: %1</source>
        <translation>Сервер сообщил об ошибке: %1</translation>
    </message>
    <message>
        <source>Wrong login or password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>The received data could not be saved; the stored data were kept (%1).</source>
        <translation>Полученные данные не удалось сохранить; прежние данные сохранены (%1).</translation>
    </message>
</context>
<context>
    <name>ItemPreviewProject</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Ответить</translation>
    </message>
    <message>
        <source>only</source>
        <translation>только для</translation>
    </message>
</context>
<context>
    <name>ItemProject</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Ответить</translation>
    </message>
    <message>
        <source>only</source>
        <translation>только для</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>Save as a rule</source>
        <translation>Сохранить как правило</translation>
    </message>
    <message>
        <source>Alert rules…</source>
        <translation>Правила оповещений…</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message>
        <source>the server could not be reached</source>
        <translation>не удалось связаться с сервером</translation>
    </message>
    <message>
        <source>Quit Gigbell?</source>
        <translation>Завершить работу Gigbell?</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Disable notice</source>
        <translation>Отключить уведомления</translation>
    </message>
    <message>
        <source>Enable notice</source>
        <translation>Включить уведомления</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Mark all</source>
        <translation>Отметить все как прочтенные</translation>
    </message>
    <message>
        <source>New message</source>
        <translation>Новые сообщения</translation>
    </message>
    <message>
        <source>New projects</source>
        <translation>Новые проекты</translation>
    </message>
    <message>
        <source>Private message</source>
        <translation>Личные сообщения</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message>
        <source>GRT</source>
        <translation>ГРТ</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>Update data</source>
        <translation>Обновить данные</translation>
    </message>
    <message>
        <source>When closing the Minimize to tray?</source>
        <translation>При закрытии сворачивать в трей?</translation>
    </message>
    <message>
        <source>back to projects list</source>
        <translation>Вернуться к списку проектов</translation>
    </message>
    <message>
        <source>Disable notice for 1 hour</source>
        <translation>Отключить уведомления на 1 час</translation>
    </message>
    <message>
        <source>Disable notice until tomorrow</source>
        <translation>Отключить уведомления до завтра</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>9999999.12 CRD</source>
        <translation>1.69 CRD {9999999.12 ?}</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Gigbell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GRT</source>
        <translation>ГРТ</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Пользователь</translation>
    </message>
</context>
<context>
    <name>Multimedia</name>
    <message>
        <source>Can`t load this file</source>
        <translation>Невозможно воспроизвести этот звуковой файл</translation>
    </message>
    <message>
        <source>Sounds cannot be played: the program's sound player is missing. Installing the program again brings it back.</source>
        <translation>Звуки не воспроизводятся: нет звукового модуля программы. Переустановка программы вернёт его.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Gigbell %1 is available.</source>
        <translation>Доступна новая версия Gigbell: %1.</translation>
    </message>
    <message>
        <source>A new version of.</source>
        <translation>Доступна новая версия.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Can`t load user settings</source>
        <translation>Не могу загрузить пользовательские настройки</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Eu</source>
        <translation>€</translation>
    </message>
    <message>
        <source>CRD</source>
        <translation>CRD</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранные</translation>
    </message>
    <message>
        <source>Gigbell</source>
        <translation>Gigbell</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорирую</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Непрочитанные</translation>
    </message>
    <message>
        <source>Paid distribution</source>
        <translation>Платные рассылки</translation>
    </message>
    <message>
        <source>Programm whell be running</source>
        <translation>Приложение уже запущено на вашем компьютере</translation>
    </message>
    <message>
        <source>RUB</source>
        <translation>Руб</translation>
    </message>
    <message>
        <source>Want to go to the website to download the new versions?</source>
        <translation>Хотите перейти на сайт для скачивания новой версии?</translation>
    </message>
    <message>
        <source>r.</source>
        <translation>р.</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>The language changes at the next start</source>
        <translation>Язык сменится при следующем запуске</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>at the next start</source>
        <translation>при следующем запуске</translation>
    </message>
    <message>
        <source>Alert rules…</source>
        <translation>Правила оповещений…</translation>
    </message>
    <message>
        <source>&lt;a href="javascript(0)" style="color:#5da23e;" &gt;User song&lt;/a&gt;</source>
        <translation>&lt;a href="javascript(0)" style="color:#5da23e;" &gt;Выбрать мелодию&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>Аккаунт:</translation>
    </message>
    <message>
        <source>Autoload</source>
        <translation>Автозагрузка</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Choose a sound file first (click the link): until then the standard sound plays.</source>
        <translation>Сначала выберите файл мелодии (нажмите на ссылку), а пока звучит стандартная мелодия.</translation>
    </message>
    <message>
        <source>Enable update</source>
        <translation>Включить обновления</translation>
    </message>
    <message>
        <source>Enter the login to check the account.</source>
        <translation>Введите логин, чтобы проверить аккаунт.</translation>
    </message>
    <message>
        <source>Enter the password to check the account.</source>
        <translation>Введите пароль, чтобы проверить аккаунт.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Login or pass can`t be null</source>
        <translation>Логин или пароль не могут быть пустыми</translation>
    </message>
    <message>
        <source>Minimize to tray</source>
        <translation>Сворачивать в трей</translation>
    </message>
    <message>
        <source>Notifications:</source>
        <translation>Уведомления:</translation>
    </message>
    <message>
        <source>Pop windows</source>
        <translation>Всплывающие окна</translation>
    </message>
    <message>
        <source>Pop-up notification disappears automatically</source>
        <translation>Всплывающее уведомление пропадает автоматически</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Выберите файл</translation>
    </message>
    <message>
        <source>Select song</source>
        <translation>Выберите мелодию</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sound notification</source>
        <translation>Звуковое уведомление</translation>
    </message>
    <message>
        <source>Standart</source>
        <translation>Стандартное</translation>
    </message>
    <message>
        <source>The account could not be checked.</source>
        <translation>Не удалось проверить аккаунт.</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Verify:</source>
        <translation>Проверять:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Wrong login or password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>every 1 hour</source>
        <translation>каждый час</translation>
    </message>
    <message>
        <source>every 3 hour</source>
        <translation>каждые 3 часа</translation>
    </message>
    <message>
        <source>every 30 minets</source>
        <translation>каждые 30 минут</translation>
    </message>
    <message>
        <source>every 5 minets</source>
        <translation>каждые 5 минут</translation>
    </message>
    <message>
        <source>Show as:</source>
        <translation>Показывать как:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Gigbell pop-ups</source>
        <translation>Всплывающие окна Gigbell</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>Уведомления рабочего стола</translation>
    </message>
    <message>
        <source>Details...</source>
        <translation>Подробнее...</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Connect</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Соединяюсь</translation>
    </message>
    <message>
        <source>Connecting missing</source>
        <translation>Соединение отсутствует</translation>
    </message>
    <message>
        <source>Last successful update: %1</source>
        <translation>Последнее успешное обновление: %1</translation>
    </message>
    <message>
        <source>No successful update yet</source>
        <translation>Успешных обновлений ещё не было</translation>
    </message>
    <message>
        <source>Next update: %1</source>
        <translation>Следующее обновление: %1</translation>
    </message>
    <message>
        <source>No automatic update is planned</source>
        <translation>Автоматическое обновление не запланировано</translation>
    </message>
    <message>
        <source>The last update failed: %1</source>
        <translation>Последнее обновление не удалось: %1</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>New projects: %1</source>
        <translation>Новых проектов: %1</translation>
    </message>
    <message>
        <source>New message from %1</source>
        <translation>Новое сообщение от %1</translation>
    </message>
    <message>
        <source>New messages: %1</source>
        <translation>Новых сообщений: %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Открыть в браузере</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Отметить все прочитанными</translation>
    </message>
</context>
<context>
    <name>NoticeDetails</name>
    <message>
        <source>Notification details</source>
        <translation>Настройка уведомлений</translation>
    </message>
    <message>
        <source>Pop-up</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation>Тихие часы с</translation>
    </message>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
</context>
<context>
    <name>RuleMatcher</name>
    <message>
        <source>The rule is empty.</source>
        <translation>Правило пустое.</translation>
    </message>
    <message>
        <source>The rule has no letters or digits.</source>
        <translation>В правиле нет ни букв, ни цифр.</translation>
    </message>
    <message>
        <source>%1 (at character %2)</source>
        <translation>%1 (в символе %2)</translation>
    </message>
</context>
<context>
    <name>AlertAnnouncement</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>AlertRulesDialog</name>
    <message>
        <source>Alert rules</source>
        <translation>Правила оповещений</translation>
    </message>
    <message>
        <source>Rules, first match wins</source>
        <translation>Правила (действует первое совпавшее)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>The rule</source>
        <translation>Правило</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Вид:</translation>
    </message>
    <message>
        <source>Word (with its endings)</source>
        <translation>Слово (с окончаниями)</translation>
    </message>
    <message>
        <source>Phrase</source>
        <translation>Фраза</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Регулярное выражение</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Текст:</translation>
    </message>
    <message>
        <source>Exclude matching projects</source>
        <translation>Исключать совпавшие проекты</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Звук:</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Announce only projects that match a rule</source>
        <translation>Оповещать только о проектах, совпавших с правилом</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Фиолетовый</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Оранжевый</translation>
    </message>
    <message>
        <source>not: %1</source>
        <translation>не: %1</translation>
    </message>
    <message>
        <source>the standard sound</source>
        <translation>стандартный звук</translation>
    </message>
    <message>
        <source>Matches %1 of the %2 projects seen lately</source>
        <translation>Совпадает с %1 из %2 последних проектов</translation>
    </message>
    <message>
        <source>Sound of the rule</source>
        <translation>Звук правила</translation>
    </message>
    <message>
        <source>Sounds (*.wav *.mp3 *.ogg)</source>
        <translation>Звуки (*.wav *.mp3 *.ogg)</translation>
    </message>
    <message>
        <source>The rules could not be saved.</source>
        <translation>Не удалось сохранить правила.</translation>
    </message>
</context>
<context>
    <name>ProjectSearchField</name>
    <message>
        <source>Search every project seen (Ctrl+F)</source>
        <translation>Поиск по всем проектам (Ctrl+F)</translation>
    </message>
</context>
</TS>
