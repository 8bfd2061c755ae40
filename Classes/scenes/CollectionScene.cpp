/*
 * Builds the whole gallery in init: the grid, the home button and one hidden detail dialog that is
 * refilled for each outfit. A tap on a cell goes through galleryBtnCallback, which takes the
 * outfit from the button's tag, to showDetailNode; the close button leads to hideDetailNode. While
 * the dialog is up, setGridTouch keeps the controls beneath it from reacting. currentPage follows
 * the page view, and updateButton has to run after it changes so that the arrows match.
 */
#include "scenes/CollectionScene.h"

#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/NodeFactory.h"
#include "GameEngine/SmartButton.h"
#include "app/Game.h"
#include "engine/action/action_interval.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "scenes/MenuGrid.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBanners.h"
#include "scenes/TitleScene.h"

namespace {

constexpr MenuGridShape OUTFIT_GRID{OJISAN_OUTFIT_COUNT, 2, {290, 270}};
// Has to equal the number of addPage calls in setupPageView, since updateButton hides the right
// arrow by it.
constexpr int PAGE_COUNT = 2;
constexpr engine::Size PROFILE_PAGE_SIZE{270, 300};
// Where the text starts, measured up from the page's bottom edge, and so also the greatest height
// the text may take.
constexpr float PAGE_TOP = 270;
constexpr float STATUS_INDENT = 30;
constexpr float DESCRIPTION_FONT_SIZE = 30;
constexpr float STATUS_FONT_SIZE = 26;
// A page's text is drawn smaller, a point at a time down to this, until all of it shows.
constexpr float SMALLEST_FONT_SIZE = 16;
constexpr engine::Color4B BLACK{0, 0, 0, 255};

// A black label anchored at its top left at the top of a page; the text is a placeholder
// that showDetailNode replaces before the dialog is first shown.
engine::Label* addPageLabel(engine::Node* page, float fontSize, float wrapWidth) {
    // The zero height leaves the label as tall as its wrapped text, and the fitting below relies
    // on that height.
    engine::Label* label = engine::Label::createWithTTF(" ", GAME_FONT, fontSize, {wrapWidth, 0});
    if (!label) return nullptr;
    label->setTextColor(BLACK);
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(0, PAGE_TOP);
    page->addChild(label);
    return label;
}

void setText(engine::Label* label, const char* text) {
    if (label) label->setString(text);
}

}  // namespace

engine::Scene* CollectionScene::scene() { return sceneWithLayer<CollectionScene>(); }

CollectionScene* CollectionScene::create() { return createLayer<CollectionScene>(); }

// The dialog is built last but hidden; the grid and the home button already exist by the time a
// tap can make setGridTouch use them.
bool CollectionScene::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    addMenuBackground(this);
    homeButton = addMenuButton(this, [this](engine::Widget* sender) { homeBtnCallback(sender); });
    createScrollView();
    createDetailNode();
    return true;
}

void CollectionScene::createScrollView() {
    scrollView = createMenuGrid(OUTFIT_GRID, [this](int index) { return createOutfitCell(index); });
    scrollView->addEventListener(
        [this](engine::ScrollView* sender, engine::ScrollView::EventType event) {
            scrollViewCallback(sender, event);
        });
    // Below the dialog's 4000, so the dialog covers the grid.
    addChild(scrollView, 3000);
    addMenuGridArrows(this, scrollView, upArrowSprite, downArrowSprite);
}

// A locked outfit gives a plain sprite with no click handler, so it cannot open the dialog and is
// not listed in outfitButtons.
engine::Node* CollectionScene::createOutfitCell(int outfit) {
    if (!Game::getInstance()->outfitUnlocked[outfit]) {
        engine::Sprite* base = engine::Sprite::create("Collection/cole_base.png");
        if (!base) return nullptr;
        if (engine::Sprite* question = engine::Sprite::create("Collection/cole_question.png")) {
            // Anchored at its bottom centre, the question mark stands on the middle of the base's
            // lower edge.
            question->setAnchorPoint(engine::Vec2(0.5f, 0));
            question->setPosition(base->getContentSize().width / 2, 0);
            base->addChild(question);
        }
        return base;
    }
    SmartButton* button = SmartButton::create("Collection/cole_base.png", "", "");
    if (!button) return nullptr;
    // The tag is how galleryBtnCallback learns which outfit was tapped.
    button->setTag(outfit);
    button->addClickEventListener([this](engine::Widget* sender) { galleryBtnCallback(sender); });
    if (engine::Sprite* chara =
            engine::Sprite::create(pictureName("Collection/cole_chara_%02d.png", outfit))) {
        const engine::Size& size = button->getContentSize();
        chara->setPosition(size.width / 2, size.height / 2);
        button->addChild(chara);
    }
    outfitButtons.push_back(button);
    return button;
}

void CollectionScene::scrollViewCallback(engine::ScrollView*, engine::ScrollView::EventType event) {
    updateMenuGridArrows(event, upArrowSprite, downArrowSprite);
}

void CollectionScene::createDetailNode() {
    // The centre of the screen area above the lowest 100 points: a screen 1100 high gives 1000 / 2
    // + 100 = 600, which is 50 above its middle.
    const engine::Vec2 dialog(Game::SCREEN_CENTER.x, (Game::SCREEN_SIZE.y - 100) / 2 + 100);
    detailNode = engine::Node::create();
    addChild(detailNode, 4000);
    if (engine::Sprite* picture = engine::Sprite::create("Collection/cole_dialog_detail.png")) {
        picture->setPosition(dialog);
        detailNode->addChild(picture, 0);
    }
    // Outfit 0 is only a first picture; showDetailNode swaps the frame for the chosen outfit.
    detailCharaSprite = engine::Sprite::create("Game/chara_00_00.png");
    if (detailCharaSprite) {
        detailCharaSprite->setScale(0.75f);
        detailCharaSprite->setPosition(dialog + engine::Vec2(-170, 0));
        detailNode->addChild(detailCharaSprite, 2000);
    }
    nameLabel = engine::Label::createWithTTF(" ", GAME_FONT, 40);
    if (nameLabel) {
        nameLabel->setTextColor(BLACK);
        nameLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        nameLabel->setPosition(dialog + engine::Vec2(60, 170));
        detailNode->addChild(nameLabel, 2000);
    }
    addButton(detailNode, "Result/btn_close.png", dialog + engine::Vec2(110, -195), 3000,
              [this](engine::Widget* sender) { closeBtnCallback(sender); });
    addButton(detailNode, "Title/btn_share.png", dialog + engine::Vec2(240, 210), 3000,
              [this](engine::Widget* sender) { shareBtnCallback(sender); });
    // The pages and arrows are added to detailNode, so it must exist by now, and hiding it hides
    // them too.
    setupPageView();
    detailNode->setVisible(false);
}

void CollectionScene::setupPageView() {
    const engine::Vec2 at(Game::SCREEN_CENTER.x + 115, (Game::SCREEN_SIZE.y - 100) / 2 + 110);
    pageView = engine::PageView::create();
    pageView->setContentSize(PROFILE_PAGE_SIZE);
    pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageView->setPosition(at);

    engine::VBox* description = engine::VBox::create(PROFILE_PAGE_SIZE);
    descLabel = addPageLabel(description, DESCRIPTION_FONT_SIZE, PROFILE_PAGE_SIZE.width);
    // The order of the addPage calls sets the indexes: the description is page 0, where the dialog
    // opens, and the profile is page 1.
    pageView->addPage(description);
    engine::VBox* profile = engine::VBox::create(PROFILE_PAGE_SIZE);
    for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
        statusTitleLabels[line] = addPageLabel(profile, STATUS_FONT_SIZE, 270);
        // The value wraps at 240 because placeStatusLines indents it by STATUS_INDENT: 30 + 240
        // fills the page's width of 270.
        statusDescLabels[line] = addPageLabel(profile, STATUS_FONT_SIZE, 240);
    }
    pageView->addPage(profile);
    pageView->addPageEventListener(
        [this](engine::PageView* sender, engine::PageView::EventType event) {
            pageViewCallback(sender, event);
        });
    detailNode->addChild(pageView, 3000);

    // Half the page's width plus a gap: 135 + 30 = 165 to either side of the page's centre.
    const float arrowOffset = PROFILE_PAGE_SIZE.width / 2 + 30;
    rightArrowButton = addButton(detailNode, "Collection/right.png", at + engine::Vec2(arrowOffset, 0),
                                 3010, [this](engine::Widget* sender) { rightArrowBtnCallback(sender); });
    leftArrowButton = addButton(detailNode, "Collection/left.png", at + engine::Vec2(-arrowOffset, 0),
                                3010, [this](engine::Widget* sender) { leftArrowBtnCallback(sender); });
    for (engine::Button* arrow : {rightArrowButton, leftArrowButton})
        if (arrow) arrow->runAction(blinkForever());
}

// The outfit indexes the text tables without a check, so it must be a valid outfit number.
void CollectionScene::showDetailNode(int outfit) {
    if (detailCharaSprite) {
        const engine::SpriteFrame picture =
            engine::SpriteFrame::fromFile(pictureName("Game/chara_%02d_00.png", outfit));
        // If the file gives no frame, the sprite keeps the picture it had.
        if (picture) detailCharaSprite->setSpriteFrame(picture);
    }
    setText(nameLabel, OUTFIT_OJISAN_NAME[outfit]);
    setText(descLabel, OUTFIT_OJISAN_DESC[outfit]);
    // Measures the label, so it has to come after the new text is set.
    fitDescription();
    detailNode->setVisible(true);

    // Set by hand as well as in the page view, so updateButton shows the arrows for page 0 without
    // waiting for a turning event.
    currentPage = 0;
    pageView->setCurrentPageIndex(0);
    updateButton();

    for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
        setText(statusTitleLabels[line], OUTFIT_OJISAN_STATUS_TITLE[outfit][line]);
        setText(statusDescLabels[line], OUTFIT_OJISAN_STATUS_DESC[outfit][line]);
    }
    // Each row's place depends on the heights of the texts above it, so the rows are laid out once
    // all are filled.
    layOutStatusLines();
    setGridTouch(false);
}

// Starts from the full size each time, so a short text regains its size after a long one. If even
// size 16 is too tall, the text stays at 16 and runs over.
void CollectionScene::fitDescription() {
    if (!descLabel) return;
    for (float size = DESCRIPTION_FONT_SIZE; size >= SMALLEST_FONT_SIZE; --size) {
        descLabel->setFontSize(size);
        if (descLabel->getContentSize().height <= PAGE_TOP) return;
    }
}

// All titles and values share one size, tried from 26 down to 16. Each try also moves the rows, so
// when none fits the placement at 16 stands.
void CollectionScene::layOutStatusLines() {
    for (float size = STATUS_FONT_SIZE; size >= SMALLEST_FONT_SIZE; --size) {
        for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line)
            for (engine::Label* label : {statusTitleLabels[line], statusDescLabels[line]})
                if (label) label->setFontSize(size);
        if (placeStatusLines() >= 0) return;
    }
}

// Each row's title with its value indented below it, the rows one under another from the top
// of the page; gives the bottom of the last value (below 0 when it runs off the page).
float CollectionScene::placeStatusLines() {
    const engine::Node* above = nullptr;
    for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
        engine::Label* title = statusTitleLabels[line];
        engine::Label* value = statusDescLabels[line];
        // The 0 counts as a fit for layOutStatusLines, so a missing label ends the search instead
        // of shrinking the text for nothing.
        if (!title || !value) return 0;
        // Labels are anchored at the top, so a label's y less its height is its bottom. A title 30
        // tall at 270 puts its value at 240, and a value 60 tall puts the next title at 180.
        const float titleY = above ? above->getPositionY() - above->getContentSize().height : PAGE_TOP;
        title->setPosition(0, titleY);
        value->setPosition(title->getPositionX() + STATUS_INDENT,
                           titleY - title->getContentSize().height);
        above = value;
    }
    return above ? above->getPositionY() - above->getContentSize().height : 0;
}

void CollectionScene::hideDetailNode() {
    detailNode->setVisible(false);
    setGridTouch(true);
}

void CollectionScene::setGridTouch(bool enabled) {
    for (engine::Button* button : outfitButtons) button->setTouchEnabled(enabled);
    scrollView->setTouchEnabled(enabled);
    setTouch(homeButton, enabled);
}

// With two pages, page 0 shows only the right arrow and page 1 only the left. Touch is switched on
// again at each call, whatever state it was in.
void CollectionScene::updateButton() {
    showIf(leftArrowButton, currentPage > 0);
    showIf(rightArrowButton, currentPage < PAGE_COUNT - 1);
    setTouch(leftArrowButton, true);
    setTouch(rightArrowButton, true);
    pageView->setTouchEnabled(true);
}

void CollectionScene::pageViewCallback(engine::PageView*, engine::PageView::EventType event) {
    if (event != engine::PageView::EventType::TURNING) return;
    // Read back from the page view, so that swipes and arrow turns both end with the right index.
    currentPage = pageView->getCurrentPageIndex();
    updateButton();
}

void CollectionScene::leftArrowBtnCallback(engine::Widget*) {
    turnPageByArrow(pageView, currentPage, -1, leftArrowButton, rightArrowButton);
}

void CollectionScene::rightArrowBtnCallback(engine::Widget*) {
    turnPageByArrow(pageView, currentPage, +1, leftArrowButton, rightArrowButton);
}

void CollectionScene::galleryBtnCallback(engine::Widget* sender) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    const int outfit = sender->getTag();
    engine::log("GalleryScene::galleryBtnCallback: btn %d clicked.", outfit);
    showDetailNode(outfit);
}

void CollectionScene::closeBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    hideDetailNode();
}

void CollectionScene::homeBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    replaceSceneWithFade(TitleScene::scene(), MENU_FADE_SECONDS);
}

void CollectionScene::shareBtnCallback(engine::Widget*) {
    AudioManager::getInstance()->playSfx(SOUND_EFFECT[EFFECT_BUTTON]);
    // The share goes ahead whatever the capture reports: it names whatever file is there.
    engine::Director::getInstance()->captureScreen(
        [self = engine::RefPtr<CollectionScene>(this)](bool, const std::string&) {
            // self is a counted reference, so the layer stays alive until the capture calls back,
            // even if the scene has been replaced meanwhile.
            self->shareTwitter();
        },
        CAPTURE_FILE);
}

void CollectionScene::shareTwitter() {
    // CAPTURE_FILE is the name the capture was given, so the two have to stay the same.
    shareGame("SHARE_DESC_COLLECTION",
              engine::FileUtils::getInstance()->getWritablePath() + CAPTURE_FILE);
}

// The banner waits until the transition into the scene is over.
void CollectionScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    showSceneBanner("1");
}

// The banners go as soon as the way out starts, so they do not stay up during the fade to the
// title.
void CollectionScene::onExitTransitionDidStart() {
    hideSceneBanners();
    Layer::onExitTransitionDidStart();
}

void CollectionScene::update(float dt) { AdsManager::getInstance()->update(dt, this); }
