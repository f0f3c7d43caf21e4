// The writer of a properties text into a rich text control: section headings bold and
// underlined on lines of their own, each row's name bold, a tab, and its value after the tab
// stop that starts the value column, every paragraph hanging from that stop, and a square in
// the colour for colour values. Text before the first heading, and rows that follow no
// heading, are not shown. The control comes from the class that owns it.
#pragma once

#include <string>

class QTextEdit;

// Tab positions are in twips (1440 to the inch), shown at 96 dots per inch.
int TwipsToPixels(int twips);

class CRichEditProcessing {
public:
    static constexpr int kDefaultFirstTab = 2000;
    static constexpr int kDefaultSecondTab = 2500;

    CRichEditProcessing(int min_height, int min_width);
    virtual ~CRichEditProcessing() = default;
    virtual QTextEdit *GetRichEditCtrl() = 0;

    // With `replace` the text takes the place of the whole content, else it is added at the end.
    void FormatProperties(const std::string &text, bool replace);
    // Taken by the next write or ApplyParagraphFormat.
    void SetTabs(int first, int second);
    int GetFirstTab() const { return m_nFirstTab; }
    int GetSecondTab() const { return m_nSecondTab; }
    // The tab stops and the hanging indent again over the whole text.
    void ApplyParagraphFormat();

protected:
    int m_nMinHeight;
    int m_nMinWidth;
    int m_nFirstTab = kDefaultFirstTab;
    int m_nSecondTab = kDefaultSecondTab;
    int m_bKeepCaret = 0; // 1 leaves the caret at the end of the written text
};
