// The launcher's one window: a top-level window whose client area the page host covers. The
// host is hidden while the top-level page navigates and shown once the new document is complete
// and its language texts are filled in. The window is the page's script interface too.
#pragma once

#include "launchers/frontdoor/language_state.h"
#include "launchers/frontdoor/page_script_interface.h"
#include "launchers/frontdoor/startup_settings.h"

#include <QWidget>

#include <functional>

class FrontdoorPage;
class QWebEngineView;

class CMainView : public QWidget, public PageScriptTarget {
    Q_OBJECT
public:
    // Pages under trusted_folder may use the script interface; current_folder is the folder the
    // program started in.
    CMainView(const StartupSettings &settings, std::string trusted_folder,
              std::string current_folder);
    ~CMainView() override;

    void Navigate(const QString &path);
    // Sets the icon, sizes the client area, centres the window in the work area and shows it.
    void Run();

    QWebEngineView *PageHost() const { return host_; }
    FrontdoorPage *Page() const { return page_; }
    const LanguageState &Language() const { return language_; }

    bool Execute(const std::string &file, const std::string &parameters, const std::string &folder,
                 int show_command) override;
    bool SetLangID(const std::string &code) override;
    std::string GetLangID() const override;
    bool Show(int show_command) override;
    bool Quit(int unused) override;

Q_SIGNALS:
    // The page host is shown again after a document completed.
    void pageShown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnBeforeNavigate2(const QUrl &url);
    void OnDocumentComplete();
    void SetLayoutRtl(std::function<void()> then);
    void TranslateContent(std::function<void()> then);
    void TranslateRound(int round, std::function<void()> then);
    void ShowPageHost();

    StartupSettings settings_;
    std::string current_folder_;
    LanguageState language_;
    FrontdoorPage *page_ = nullptr;
    QWebEngineView *host_ = nullptr;
};
