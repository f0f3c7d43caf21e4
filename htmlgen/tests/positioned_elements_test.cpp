// The element writers of positioned pages: the kind an object becomes, the shapes merged into
// a picture, texts live or as pictures, embeds, and the picture arrays of a grouped stack.
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/positioned_elements.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "canvas/object_creators.h"
#include "image/cpv2_image.h"
#include "image_export/object_shadow.h"
#include "records/gpk_records.h"

#include <fstream>
#include <vector>

namespace {

// Both words repeat their low byte in the next one: 24 | (24 << 8) is 0x1818, and 8 | (8 << 8)
// with bit 16 added is 0x10808. The tests hand them to the host as the first member of a picture's
// data.
constexpr std::uint32_t STACK_OPAQUE_PHOTO = 24 | (24 << 8);
constexpr std::uint32_t STACK_CLEAR_GIF = 8 | (8 << 8) | 0x10000;

// Opens a run but saves no page: the tests call the element writers directly, so the state that a
// page save would prepare is set by hand in SetUp.
class PositionedElementsTest : public HtmlgenTest {
protected:
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        // These come after start, which puts the build mode back to its default; set earlier they
        // would be lost.
        save_state().build_mode = BUILD_CSS;
        save_state().current_file_name = "site";
        save_state().current_page = 1;
    }
    // The test's program keeps no shadow hooks and owns none of the names and images here.
    void TearDown() override {
        for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next) {
            delete o->shadow;
            o->shadow = nullptr;
        }
        // The names point at string literals or at strings local to a test body, which are gone by
        // now. They are therefore cleared without being read or freed, while the images were made
        // with new in picture() and are deleted here.
        for (GpkObject *o : pictures) {
            o->name = nullptr;
            delete o->image;
            o->image = nullptr;
        }
    }
    // A box turned into a picture. add_box takes the four edges, while the record also keeps a
    // size: {40, 40, 240, 160} gives w 200 and h 120. The name is stored as a bare pointer, so the
    // caller's string must last until the final write.
    GpkObject *picture(const char *file, const HtmlRect &r, TestImageData data) {
        GpkObject *o = site.add_box(r.left, r.top, r.right, r.bottom);
        o->type = G_IMAGE;
        o->x = r.left, o->y = r.top, o->w = r.right - r.left, o->h = r.bottom - r.top;
        o->name = const_cast<char *>(file);
        o->image = new CPV2_Image(ImageId{0}, WindowHandle{0});
        o->transparent = 1;
        site.define(o);
        // The data is filed under the image's address, so a test can change what a picture shows
        // later by replacing this entry.
        test_host().images[o->image] = data;
        pictures.push_back(o);
        return o;
    }
    GpkObject *photo(const HtmlRect &r) {
        return picture("/nowhere/photo.jpg", r, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
    }
    // NewLineObject's own result is not used; the new line is taken from the end of the window's
    // list, which is also the top of the z-order.
    GpkObject *line(int x1, int y1, int x2, int y2) {
        NewLineObject(site.window(), x1, y1, x2, y2, nullptr);
        return site.window()->gpkList->last;
    }
    // The object holds its shadow by a bare pointer that TearDown deletes. A second call for the
    // same object must be preceded by a delete, or the first shadow is lost.
    void add_shadow(GpkObject *o) {
        ColorRef colour = 0x404040;
        o->shadow = new ObjectShadow(site.window(), o, 4, 4, 128, &colour, nullptr, 0);
    }
    // The tests compare with the generator's own rectangle rather than the object's edges. A
    // failure is reported without ending the test, and the empty rectangle is returned.
    HtmlRect rect_of(GpkObject *o) {
        HtmlRect r{};
        EXPECT_TRUE(positioned_element_rect(context, o, r));
        return r;
    }
    // As the element loop does: the object heads the chain, marked written.
    ElementOutput *write(GpkObject *o, GpkGroup *group = nullptr) {
        // The chain is the window's selection list: selection is its head and sel_next leads on. A
        // mark of 0 means that the object is free to be written; anything else means that it is
        // taken. The chain has to be started before the writer runs, because the writer hangs
        // merged shapes on it.
        start_element_chain(site.window()->gpkList, o, CHAIN_HEAD_MARK);
        return WriteElementPositioned(context, o, group);
    }

    // The order of these members matters: the context is built from the site's window and page
    // rectangle, so the site must be constructed first.
    SiteBuilder site{"positioned"};
    std::vector<GpkObject *> pictures;
    CssPageContext context{site.window(), site.page_rect()};
};

TEST_F(PositionedElementsTest, ALineWhollyInsideAPictureIsMergedIntoIt) {
    // Adding order is z-order, so the first two lines lie beneath the picture and the last one
    // above it. The inside line spans 60 to 120 by 60 to 90, within the picture's 40 to 240 by 40
    // to 160; the line across runs at y 200, below the bottom edge.
    GpkObject *inside = line(60, 60, 120, 90);
    GpkObject *across = line(20, 200, 300, 200);
    GpkObject *image = photo({40, 40, 240, 160});
    GpkObject *over = line(70, 70, 110, 80);
    ElementOutput *e = write(image);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->kind == ELEMENT_IMAGE || e->kind == ELEMENT_BITMAP) << e->kind;
    EXPECT_EQ(chain_mark(inside), reinterpret_cast<std::uintptr_t>(image))
        << "it holds the chain's previous object";
    EXPECT_EQ(image->sel_next, inside);
    EXPECT_EQ(chain_mark(across), 0u) << "it reaches outside the picture";
    EXPECT_EQ(chain_mark(over), 0u) << "it lies above the picture: written before it";
    ASSERT_EQ(context.elements.size(), 1u);
    ASSERT_EQ(test_host().renders.size(), 1u) << "a picture of both, not the file itself";
    HtmlRect r = rect_of(image);
    const SaveWindowImageOptions &o = test_host().renders[0].options;
    // The clip's right edge names the last column included, while the rectangle's right is one
    // past it: a right of 240 becomes a clip of 239.
    EXPECT_EQ(o.clip_left, r.left);
    EXPECT_EQ(o.clip_right, r.right - 1);
    EXPECT_EQ(e->column, r.left);
    EXPECT_EQ(e->row, r.top);
}

TEST_F(PositionedElementsTest, ATextWithALinkIsAPictureOnlyWithADropShadowInCssPages) {
    // Read row by row: a link with a shadow gives a picture in CSS and XHTML, a shadow alone gives
    // a text block in CSS, and in DHTML the shadow changes nothing. The text stays live when
    // neither is present.
    struct Case {
        std::uint8_t mode;
        bool link, shadow;
        const char *scene_colour;
        std::uint32_t kind;
    } cases[] = {
        {BUILD_CSS, true, true, nullptr, ELEMENT_IMAGE},
        {BUILD_CSS, true, false, nullptr, ELEMENT_TEXT},
        {BUILD_CSS, false, true, nullptr, ELEMENT_TEXT_BLOCK},
        {BUILD_XHTML, true, true, nullptr, ELEMENT_IMAGE},
        {BUILD_DHTML, true, true, nullptr, ELEMENT_TEXT},
        {BUILD_CSS, false, false, nullptr, ELEMENT_TEXT},
        // A scene's own colour is drawn; a plain foreground colour stays live text.
        {BUILD_DHTML, false, false, "fgd 255", ELEMENT_IMAGE},
        {BUILD_DHTML, false, false, "fgc 255", ELEMENT_TEXT},
    };
    save_state().scene_count = 2;
    for (const Case &c : cases) {
        save_state().build_mode = c.mode;
        GpkObject *text = site.add_text("Read on", 40, 40, 120, 24);
        site.define(text);
        if (c.link) site.set_slot(text, "link", SiteBuilder::chars("url http://example.org/"));
        if (c.shadow) add_shadow(text);
        // Both colour rows use the same slot, mode and flags. The first word of the value is the
        // one difference, and it decides between a picture and live text.
        if (c.scene_colour) site.set_slot(text, "fgd1002", SiteBuilder::chars(c.scene_colour));
        // Context and window outlive a row, so earlier texts and elements are still there. The
        // count is therefore compared with its value before the write, not with a fixed number.
        std::size_t before = context.elements.size();
        ElementOutput *e = write(text);
        ASSERT_TRUE(e) << int(c.mode) << c.link << c.shadow;
        EXPECT_EQ(e->kind, c.kind) << int(c.mode) << c.link << c.shadow;
        EXPECT_EQ(context.elements.size(), before + 1);
        if (c.kind == ELEMENT_TEXT) {
            EXPECT_NE(e->variants[save_state().scene_view].find("Read on"), std::string::npos);
            EXPECT_EQ(e->link.empty(), !c.link);
            // A linked text is named after its serial, so serial 7 gives "e7"; one without a link
            // gets an empty identifier.
            EXPECT_EQ(e->identifier, c.link ? "e" + std::to_string(e->serial) : "");
        }
    }
}

TEST_F(PositionedElementsTest, LiveTextIsEscapedAndAPictureTextKeepsItsWordsHidden) {
    GpkObject *text = site.add_text("a < b\nc", 40, 40, 160, 40);
    site.define(text);
    ElementOutput *e = write(text);
    ASSERT_TRUE(e);
    EXPECT_NE(e->variants[save_state().scene_view].find("a &lt; b"), std::string::npos)
        << e->variants[save_state().scene_view];
    // Live text needs no drawing, so the writer also empties the chain that write() had started
    // with it.
    EXPECT_EQ(site.window()->gpkList->selection, nullptr) << "the text left the chain";

    for (std::uint8_t mode : {BUILD_CSS, BUILD_XHTML}) {
        save_state().build_mode = mode;
        // The same text is written again in both modes, now with a shadow. The shadow is deleted
        // and cleared in each round, so the next add_shadow loses nothing and TearDown finds a
        // null pointer.
        add_shadow(text);
        e = write(text);
        delete text->shadow;
        text->shadow = nullptr;
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, ELEMENT_TEXT_BLOCK);
        // The newline in "a < b\nc" becomes a break, closed in XHTML and open in CSS mode. Each of
        // the two lines is indented by two tabs, and the second ends without a break.
        EXPECT_EQ(e->variants[save_state().scene_view], mode == BUILD_XHTML
                                                            ? "\t\ta &lt; b <br />\n\t\tc\n"
                                                            : "\t\ta &lt; b <br>\n\t\tc\n");
        EXPECT_FALSE(e->background.empty()) << "the picture of the text";
        EXPECT_TRUE(e->link.empty());
    }
}

TEST_F(PositionedElementsTest, MediaFilesAndEmbedLinksBecomeEmbeds) {
    std::string movie = data.file("intro.swf"), clip = data.file("clip.avi");
    // Unlike the /nowhere paths, these files exist on disk. The stream is a temporary that closes
    // at the end of its statement, so the bytes are written before an element writer looks for
    // them.
    std::ofstream(movie) << "FWS";
    std::ofstream(clip) << "RIFF";
    GpkObject *flash =
        picture(movie.c_str(), {40, 40, 240, 160}, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
    ElementOutput *e = write(flash);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_FLASH);
    EXPECT_EQ(e->owner, flash) << "a Flash record is its own container";

    GpkObject *embed = photo({300, 40, 460, 160});
    // Here the link makes the embed, not the picture's own file, which is still the ordinary
    // photo.
    site.set_slot(embed, "link", SiteBuilder::chars(("embed " + clip).c_str()));
    embed->border = BORDER_RECTANGLE;
    embed->line_width = 3;
    // Taken after border and line width are set, so it describes the object in the state the
    // writer sees.
    HtmlRect r = rect_of(embed);
    e = write(embed);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_MEDIA);
    EXPECT_NE(e->attributes.find("clip.avi"), std::string::npos) << e->attributes;
    EXPECT_EQ(e->left, r.left + 3) << "a bordered embed shrinks inside its border";
    EXPECT_EQ(e->top, r.top + 3);
    // The shrink is not symmetric: left and top move in by the line width of 3, right and bottom
    // by 8. A rectangle from 300 to 460 would give an embed from 303 to 452.
    EXPECT_EQ(e->right, r.right - 8);
    EXPECT_EQ(e->bottom, r.bottom - 8);

    GpkObject *grouped =
        picture(movie.c_str(), {40, 200, 240, 320}, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
    // The same movie file as the first case, so membership in the group is what turns it from a
    // Flash element into a picture.
    GpkMember member{grouped, nullptr};
    GpkGroup group;
    group.members = &member;
    e = write(grouped, &group);
    ASSERT_TRUE(e);
    // Masking with both kinds and comparing with the kind itself accepts either one and rejects
    // any bit outside the two.
    EXPECT_EQ(e->kind & (ELEMENT_IMAGE | ELEMENT_BITMAP), e->kind) << "in a group it is a picture";
}

TEST_F(PositionedElementsTest, OnlyAnOutlinedOrShadowedBoxSwallowsTheShapesInsideIt) {
    save_state().image_extension = ".PNG";
    // Filling the box stops the merge, and adding a shadow to the filled box brings it back. Each
    // row adds a new line and box at the same place, and the check looks at the newest line.
    struct Case {
        bool filled, shadow, merges;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const Case &c : cases) {
        GpkObject *inside = line(60, 60, 120, 90);
        GpkObject *box = site.add_box(40, 40, 240, 160);
        if (c.filled) box->type |= G_FILLED;
        if (c.shadow) add_shadow(box);
        ElementOutput *e = write(box);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind & (ELEMENT_IMAGE | ELEMENT_BITMAP), e->kind);
        EXPECT_EQ(chain_mark(inside) != 0, c.merges) << c.filled << c.shadow;
    }
    GpkObject *field = site.add_field(2, 300, 40, 400, 60);
    site.define(field);
    ElementOutput *e = write(field);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_FORM_FIELD);
}

TEST_F(PositionedElementsTest, AShadowedPictureTakesWhatLiesBeneathIntoItsPicture) {
    GpkObject *partly = site.add_box(10, 10, 100, 100);
    // add_text takes a width and a height where add_box takes edges: this text covers 60 to 100 by
    // 60 to 80, inside the picture. The box before it starts at 10, so it overlaps the picture's
    // corner without lying inside.
    GpkObject *inside = site.add_text("Under", 60, 60, 40, 20);
    GpkObject *image = photo({40, 40, 240, 160});
    add_shadow(image);
    ElementOutput *e = write(image);
    ASSERT_TRUE(e);
    EXPECT_EQ(chain_mark(inside), CHAIN_HEAD_MARK) << "wholly inside: taken";
    EXPECT_EQ(chain_mark(partly), 0u) << "a candidate is free again afterwards";
    // Being linked and being marked are separate. The partly covered box stays at the tail of the
    // chain although its mark is 0, so it is still to be written as an element of its own.
    std::vector<GpkObject *> chain;
    for (GpkObject *o = site.window()->gpkList->selection; o; o = o->sel_next)
        chain.push_back(o);
    EXPECT_EQ(chain, (std::vector<GpkObject *>{image, inside, partly}));
}

TEST_F(PositionedElementsTest, AGroupMemberThatWidensThePictureIsMergedWithTheRest) {
    // The picture ends at 240. The bridge, 200 to 260, overlaps it and moves the right edge to
    // 260, which passes the far box's left edge at 250; the merged picture then ends at the far
    // box's right.
    GpkObject *far = site.add_box(250, 40, 300, 80);
    GpkObject *bridge = site.add_box(200, 40, 260, 80);
    GpkObject *image = photo({40, 40, 240, 160});
    GpkMember m_far{far, nullptr}, m_bridge{bridge, &m_far}, m_image{image, &m_bridge};
    GpkGroup group;
    group.members = &m_image;
    ElementOutput *e = write(image, &group);
    ASSERT_TRUE(e);
    EXPECT_NE(chain_mark(bridge), 0u);
    EXPECT_NE(chain_mark(far), 0u) << "it meets the picture only once the bridge widened it";
    EXPECT_EQ(e->right, rect_of(far).right);
}

class ImagePreloadTest : public PositionedElementsTest {
protected:
    // Three pictures at one rectangle, the topmost added last.
    void stack(const HtmlRect &r) {
        bottom = picture("/nowhere/c.jpg", r, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
        middle = picture("/nowhere/b.jpg", r, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
        top = picture("/nowhere/a.jpg", r, {STACK_OPAQUE_PHOTO, 0xFF00, {}, {}});
        // Linked from the bottom up, since each member points at the next. The group's list
        // therefore runs top, middle, bottom, the reverse of the z-order.
        m_bottom = {bottom, nullptr};
        m_middle = {middle, &m_bottom};
        m_top = {top, &m_middle};
        group.members = &m_top;
    }
    GpkObject *bottom = nullptr, *middle = nullptr, *top = nullptr;
    // The members and the group are fixture fields because the group keeps pointers to them after
    // stack() has returned.
    GpkMember m_bottom{}, m_middle{}, m_top{};
    GpkGroup group;
};

TEST_F(ImagePreloadTest, AStackOfThreeGivesTwoPreloadedPictures) {
    stack({40, 40, 240, 160});
    HtmlRect r = rect_of(top);
    // Passed by reference and used as an answer: null afterwards means that the object has been
    // dealt with, while an unchanged value leaves it to the caller.
    GpkObject *first = top;
    start_element_chain(site.window()->gpkList, top, CHAIN_HEAD_MARK);
    std::string script = WriteImagePreloadScript(context, r, &group, first);
    EXPECT_EQ(first, nullptr) << "the caller writes nothing more for it";
    ASSERT_EQ(context.elements.size(), 1u);
    const std::string img = "Img" + std::to_string(context.elements[0]->serial);
    // The array has entries 0 and 1, so max holds the last index and not the number of pictures.
    EXPECT_TRUE(script.starts_with("\n\t" + img + "={max:1,pos:0};")) << script;
    EXPECT_EQ(count_of(script, "=new Image();"), 2) << script;
    EXPECT_NE(script.find("\n\t" + img + "[0]=new Image();" + img + "[0].src='"),
              std::string::npos);
    EXPECT_NE(script.find("\n\t" + img + "[1]=new Image();" + img + "[1].src='"),
              std::string::npos);
    // The head of a preloaded stack gets a mark of its own. The two beneath carry a mark other
    // than 0, so they count as written.
    EXPECT_EQ(chain_mark(top), CHAIN_PRELOAD_HEAD);
    EXPECT_EQ(chain_mark(middle), CHAIN_HEAD_MARK);
    EXPECT_EQ(chain_mark(bottom), CHAIN_HEAD_MARK);
    EXPECT_EQ(test_host().renders.size(), 3u) << "the element and the two pictures of the array";
}

TEST_F(ImagePreloadTest, OtherMembersOfTheGroupAreWrittenHidden) {
    // Beneath the stack in the z-order, so the element loop would meet it after the stack.
    GpkObject *caption = site.add_text("Caption", 40, 180, 200, 20);
    site.define(caption);
    stack({40, 40, 240, 160});
    GpkMember m_caption{caption, nullptr};
    // This has to follow stack(), which assigns m_bottom anew with a null next and would cut the
    // caption off the list.
    m_bottom.next = &m_caption;

    GpkObject *first = top;
    start_element_chain(site.window()->gpkList, top, CHAIN_HEAD_MARK);
    std::string script = WriteImagePreloadScript(context, rect_of(top), &group, first);
    ASSERT_EQ(context.elements.size(), 2u);
    const ElementOutput &hidden = *context.elements[1];
    EXPECT_EQ(hidden.source, caption);
    EXPECT_TRUE(hidden.initially_hidden);
    // The group entry quotes the serial of the hidden element, so a caption with serial 2 appears
    // as grp:'2'.
    EXPECT_NE(script.find("={max:1,pos:0,grp:'" + std::to_string(hidden.serial) + "'};"),
              std::string::npos)
        << script;
}

TEST_F(ImagePreloadTest, WithoutAnotherPictureAtTheRectangleThereIsNoArray) {
    GpkObject *lone = photo({40, 40, 240, 160});
    // It spans 300 to 400 and shares no rectangle with the lone picture at 40 to 240, so one
    // picture is left at the rectangle asked for.
    GpkObject *aside = photo({300, 40, 400, 160});
    GpkMember m_aside{aside, nullptr}, m_lone{lone, &m_aside};
    group.members = &m_lone;
    GpkObject *first = lone;
    start_element_chain(site.window()->gpkList, lone, CHAIN_HEAD_MARK);
    EXPECT_EQ(WriteImagePreloadScript(context, rect_of(lone), &group, first), "");
    EXPECT_EQ(first, lone) << "the caller writes it";
    EXPECT_TRUE(context.elements.empty());
    EXPECT_EQ(chain_mark(aside), 0u);
}

TEST_F(ImagePreloadTest, AStackWhoseTopShowsNothingIsLeftToTheElementLoop) {
    stack({40, 40, 240, 160});
    // Replaces what the host knows of the top picture, and the next line changes its name to
    // match. Both must happen before the script is asked for.
    test_host().images[top->image] = {STACK_CLEAR_GIF, 0xFF00, {0, 0, 10, 10}, {}};
    top->name = const_cast<char *>("/nowhere/clear.gif");
    GpkObject *first = top;
    start_element_chain(site.window()->gpkList, top, CHAIN_HEAD_MARK);
    // Giving up must leave no trace: no element is added, the two lower pictures stay at mark 0,
    // and the top keeps the head mark it was given above.
    EXPECT_EQ(WriteImagePreloadScript(context, rect_of(top), &group, first), "");
    EXPECT_EQ(first, top);
    EXPECT_TRUE(context.elements.empty()) << "no record the caller would write a second time";
    EXPECT_EQ(chain_mark(top), CHAIN_HEAD_MARK);
    EXPECT_EQ(chain_mark(middle), 0u) << "written later as elements of their own";
    EXPECT_EQ(chain_mark(bottom), 0u);
}

TEST_F(PositionedElementsTest, ATextPictureShowingNothingIsANonBreakingSpace) {
    save_state().image_extension = ".PNG";
    for (std::uint8_t mode : {BUILD_CSS, BUILD_DHTML}) {
        save_state().build_mode = mode;
        GpkObject *text = site.add_text("Clear", 10, 10, 50, 40);
        site.define(text);
        // The text covers 10 to 60 by 10 to 50, given as a size, and the picture takes exactly
        // that area, given as edges.
        GpkObject *clear = picture("/nowhere/clear.gif", {10, 10, 60, 50},
                                   {STACK_CLEAR_GIF, 0xFF00, {0, 0, 10, 10}, {}});
        // The area of the text's picture holds only a picture without opaque pixels.
        start_element_chain(site.window()->gpkList, clear, CHAIN_HEAD_MARK);
        ElementOutput *e = WriteTextImageElement(context, rect_of(clear), text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, ELEMENT_TEXT);
        EXPECT_EQ(e->opening, "\t&nbsp;");
        EXPECT_TRUE(e->background.empty());
        // The element refers back to the text in CSS mode and to no object in DHTML.
        EXPECT_EQ(e->source, mode == BUILD_CSS ? text : nullptr);
    }
}

} // namespace
