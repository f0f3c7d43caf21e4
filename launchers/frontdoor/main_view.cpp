#include "launchers/frontdoor/main_view.h"

#include "launchers/frontdoor/frontdoor_page.h"
#include "launchers/frontdoor/ini_file.h"
#include "launchers/frontdoor/program_launch.h"
#include "launchers/frontdoor/trace_monitor.h"
#include "platform/base/code_page.h"
#include "platform/html/offline_request_interceptor.h"

#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Content that keeps adding "$$$." elements of its own would never end; real pages need one
// round, or two when texts hold such elements.
constexpr int kMaxTranslationRounds = 32;

constexpr int kFontChars = 96;
constexpr int kPointSizeChars = 4;
constexpr int kDataChars = 4096;

QWebEngineProfile *launcher_profile(QObject *owner) {
    auto *profile = new QWebEngineProfile(owner); // off the record: nothing kept on disk
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new OfflineRequestInterceptor(profile));
    return profile;
}

QString wide_value(const CIniFile &ini, const std::string &section, const char *key, int chars) {
    std::u16string buffer(std::size_t(chars), u'\0');
    ini.GetWideString(section.c_str(), key, u"", buffer.data(), buffer.size());
    return QString::fromStdU16String(buffer.substr(0, buffer.find(u'\0')));
}

void show_with_command(QWidget *window, int show_command) {
    switch (show_command) {
    case 0: // SW_HIDE
        window->hide();
        break;
    case 2: // SW_SHOWMINIMIZED
    case 6: // SW_MINIMIZE
    case 7: // SW_SHOWMINNOACTIVE
        window->showMinimized();
        break;
    case 3: // SW_SHOWMAXIMIZED
        window->showMaximized();
        break;
    case 1: // SW_SHOWNORMAL
    case 9: // SW_RESTORE
        window->showNormal();
        break;
    default:
        window->show();
        break;
    }
}

} // namespace

CMainView::CMainView(const StartupSettings &settings, std::string trusted_folder,
                     std::string current_folder)
    : settings_(settings), current_folder_(std::move(current_folder)) {
    setWindowTitle(QString::fromStdString(settings_.title));
    setAcceptDrops(false);
    page_ = new FrontdoorPage(launcher_profile(this), this, QString::fromStdString(trusted_folder),
                              this);
    QWebEngineScript shim;
    shim.setName(QStringLiteral("frontdoor-shim"));
    shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shim.setWorldId(QWebEngineScript::MainWorld);
    shim.setRunsOnSubFrames(false);
    shim.setSourceCode(PageShimScript(QString::fromStdString(trusted_folder)));
    page_->scripts().insert(shim);
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page_->settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    host_ = new QWebEngineView(this);
    host_->setPage(page_);
    host_->setContextMenuPolicy(Qt::NoContextMenu);
    host_->setAcceptDrops(false);
    host_->setGeometry(rect());
    host_->hide();
    connect(page_, &FrontdoorPage::topLevelNavigation, this, &CMainView::OnBeforeNavigate2);
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) { OnDocumentComplete(); });
}

CMainView::~CMainView() = default;

void CMainView::Navigate(const QString &path) {
    page_->load(QUrl::fromLocalFile(path));
}

void CMainView::Run() {
    TraceToMonitor("Run()");
    if (!settings_.icon.empty()) {
        const QPixmap icon = QIcon(QString::fromStdString(settings_.icon)).pixmap(64, 64);
        if (!icon.isNull()) {
            setWindowIcon(QIcon(icon));
            TraceToMonitor("Run() : found icon <%s>.", settings_.icon.c_str());
        }
    }
    resize(settings_.width, settings_.height);
    winId(); // the frame is known once the window exists
    const QSize frame = frameGeometry().size() - geometry().size();
    const int cx = settings_.width + frame.width();
    const int cy = settings_.height + frame.height();
    const QRect work = screen()->availableGeometry();
    // As the launcher always placed itself: centred, the work area's own origin not added.
    const int x = std::max(0, (work.right() + 1 - work.left() - cx) / 2);
    const int y = std::max(0, (work.bottom() + 1 - work.top() - cy) / 2);
    TraceToMonitor("Run() : window = ( %d , %d , %d , %d )", x, y, cx, cy);
    move(x, y);
    show();
}

void CMainView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    host_->setGeometry(rect());
}

void CMainView::OnBeforeNavigate2(const QUrl &url) {
    TraceToMonitor("CMainView::OnBeforeNavigate2() : %s", url.toString().toUtf8().constData());
    if (host_->isVisibleTo(this)) {
        TraceToMonitor("CMainView::OnBeforeNavigate2() : hiding page.");
        host_->hide();
    }
}

void CMainView::OnDocumentComplete() {
    TraceToMonitor("CMainView::OnDocumentComplete()");
    auto translate = [this] { TranslateContent([this] { ShowPageHost(); }); };
    if (language_.rtl)
        SetLayoutRtl(translate);
    else
        translate();
}

void CMainView::ShowPageHost() {
    if (!host_->isVisibleTo(this)) {
        TraceToMonitor("CMainView::OnDocumentComplete() : showing page.");
        host_->show();
    }
    Q_EMIT pageShown();
}

void CMainView::SetLayoutRtl(std::function<void()> then) {
    TraceToMonitor("CMainView::SetLayoutRtl()");
    const QString query =
        QStringLiteral("(function () { document.dir = 'rtl'; const s = document.styleSheets[0];"
                       " if (!s || !s.ownerNode || location.protocol !== 'file:') return '';"
                       " return s.ownerNode.getAttribute('href') || ''; })()");
    const QUrl page_url = page_->url();
    page_->runJavaScript(query, [this, page_url, then](const QVariant &value) {
        const QString href = value.toString();
        if (!href.isEmpty() && page_url.isLocalFile()) {
            QString path = QFileInfo(page_url.toLocalFile()).absolutePath() + "/" + href;
            const int dot = path.lastIndexOf('.');
            if (dot > path.lastIndexOf('/')) path.truncate(dot);
            path += QStringLiteral(".rtl.css");
            if (QFileInfo(path).isFile()) {
                TraceToMonitor("CMainView::SetLayoutRtl() - Found css : %s",
                               path.toUtf8().constData());
                const QString name = QFileInfo(path).fileName();
                page_->runJavaScript(
                    QStringLiteral("document.styleSheets[0].ownerNode.setAttribute('href', %1[0]);")
                        .arg(QString::fromUtf8(
                            QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact))));
            } else {
                TraceToMonitor("CMainView::SetLayoutRtl() - css <%s> not found!",
                               path.toUtf8().constData());
            }
        }
        then();
    });
}

void CMainView::TranslateContent(std::function<void()> then) {
    TraceToMonitor("CMainView::TranslateContent() - language file is : %s", language_.file.c_str());
    TranslateRound(0, std::move(then));
}

// One round: the "$$$." elements not yet filled are listed, their texts built from the language
// file, and set; texts that bring such elements of their own are filled in the next round.
void CMainView::TranslateRound(int round, std::function<void()> then) {
    const QString query = QStringLiteral(
        "(function () { const out = []; const all = document.getElementsByTagName('*');"
        " for (let i = 0; i < all.length; i++) { const e = all[i];"
        " if (e.id && e.id.startsWith('$$$.') && !e.__frontdoorFilled) out.push(e.id); }"
        " return out; })()");
    page_->runJavaScript(query, [this, round, then](const QVariant &value) {
        const QStringList ids = value.toStringList();
        if (ids.isEmpty() || round >= kMaxTranslationRounds) return then();
        CIniFile ini;
        if (!language_.file.empty()) ini.Open(language_.file);
        QJsonObject texts;
        for (const QString &id : ids) {
            const std::string name =
                ini.utf16() ? id.toStdString()
                            : utf16_to_code_page(ansi_code_page(), id.toStdU16String());
            const std::string section = language_section(language_.code, name);
            const QString font = wide_value(ini, section, "Font", kFontChars);
            const QString size = wide_value(ini, section, "Point Size", kPointSizeChars);
            const QString data = wide_value(ini, section, "Data", kDataChars);
            texts.insert(id, QString::fromStdString(build_replacement(
                                 font.toStdString(), size.toStdString(), data.toStdString())));
        }
        const QString apply =
            QStringLiteral("(function (texts) { const all = document.getElementsByTagName('*');"
                           " for (let i = 0; i < all.length; i++) { const e = all[i];"
                           " if (!e.id || e.__frontdoorFilled || "
                           "!Object.prototype.hasOwnProperty.call(texts, e.id))"
                           " continue; e.__frontdoorFilled = true;"
                           " if (texts[e.id] !== '') e.innerHTML = texts[e.id]; } })(%1);")
                .arg(QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)));
        page_->runJavaScript(
            apply, [this, round, then](const QVariant &) { TranslateRound(round + 1, then); });
    });
}

bool CMainView::Execute(const std::string &file, const std::string &parameters,
                        const std::string &folder, int show_command) {
    return ExecuteProgram(file, parameters, folder, show_command, language_.code, current_folder_);
}

bool CMainView::SetLangID(const std::string &code) {
    SetLanguage(language_, code, settings_.ini_path, settings_.language_root);
    return true;
}

std::string CMainView::GetLangID() const {
    TraceToMonitor("CMainView::GetLangID() = %s", language_.code.c_str());
    return language_.code;
}

bool CMainView::Show(int show_command) {
    TraceToMonitor("CMainView::Show()");
    show_with_command(this, show_command);
    return true;
}

bool CMainView::Quit(int) {
    TraceToMonitor("CMainView::Quit()");
    // Not while the page's own call is still being answered.
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
}
