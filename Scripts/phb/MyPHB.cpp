/*
 * Fills the leaderboard panel from the web service. Enabling the panel starts a sequence that
 * requests the table, parses the reply into SkiluList and, at the end of the frame, builds the
 * rows. A failed request or an unreadable reply is logged and ends the sequence before a row is
 * built. Disabling the panel destroys the rows, so the next showing does not add to old ones.
 */
#include "Scripts/phb/MyPHB.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/BackKey.h"
#include "Engine/Web/WebRequest.h"
#include "Scripts/phb/MyItemScore.h"

#include <nlohmann/json.hpp>

namespace
{
using Json = nlohmann::json;

const Json* Find(const Json& object, const char* key)
{
    // A missing key, a JSON null and a non-object parent all give null, so lookups can be chained.
    // The pointer reaches into object and is valid only as long as that lives.
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string TextOf(const Json& value)
{
    // dump() would put quotes round a string; the number 120 becomes "120".
    return value.is_string() ? value.get<std::string>() : value.dump();
}
} // namespace

void MyPHB::OnEnable()
{
    // The back key closes it; scrolling the list is not a move on the board under it.
    Engine::UI::BackKey::Opened(this, [this] { Object().SetActive(false); });
    StartSequence(GetMySkillShark());
}

void MyPHB::OnDisable()
{
    Engine::UI::BackKey::Closed(this);
    // A fetch still under way stops with the panel and releases its request.
    if (SkiluList.empty() || !myparent) return;
    // A copy, so that destroying rows cannot disturb the list being walked.
    const std::vector<Engine::SceneObject*> rows = myparent->Children();
    for (Engine::SceneObject* row : rows) Engine::Destroy(*row);
}

Engine::Sequence MyPHB::GetMySkillShark()
{
    SkiluList.clear();
    // Nothing is put between the first two parts, so url1 must end with "/"; code "abc" then asks
    // for "abc/json" under it.
    const auto request = Engine::WebRequest::Get(url1 + publicCode_skll + "/json");
    co_await *request;
    if (!request->IsDone()) co_return;
    if (!request->Succeeded())
    {
        Engine::Log::Error("[Leaderboard] the table could not be read: " + request->Error());
        co_return;
    }
    if (!ReadTable(request->Text())) co_return;
    co_await Engine::EndOfFrame();
    OpenPhbPanel();
}

bool MyPHB::ReadTable(const std::string& text)
{
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        Engine::Log::Error("[Leaderboard] the reply is not JSON");
        return false;
    }
    const Json* dreamlo = Find(json, "dreamlo");
    const Json* leaderboard = dreamlo ? Find(*dreamlo, "leaderboard") : nullptr;
    const Json* entry = leaderboard ? Find(*leaderboard, "entry") : nullptr;
    if (!entry)
    {
        Engine::Log::Error("[Leaderboard] the reply has no dreamlo.leaderboard.entry");
        return false;
    }
    if (!entry->is_array()) return true; // a table of one entry is not listed
    for (std::size_t i = 0; i < entry->size(); ++i)
    {
        const Json* name = Find((*entry)[i], "name");
        const Json* score = Find((*entry)[i], "score");
        if (!name || !score)
        {
            Engine::Log::Error("[Leaderboard] entry " + std::to_string(i) + " has no name or score");
            return false;
        }
        SkiluList.emplace_back(TextOf(*name), TextOf(*score));
    }
    return true;
}

void MyPHB::OpenPhbPanel()
{
    for (std::size_t i = 0; i < SkiluList.size(); ++i)
    {
        // Index 40 still gets a row; the loop stops at 41, however long the table is.
        if (i > MAX_ROW_INDEX) break;
        Engine::SceneObject& row = Object().OwnerScene().Instantiate(*skillPrefab);
        row.SetParent(myparent);
        // Set after the parent, so that position and scale are relative to the container.
        row.SetLocalPosition(glm::vec3(0.0f));
        row.SetLocalScale(glm::vec3(1.0f));
        row.GetComponent<MyItemScore>()->SetMyItemNameAndScore(SkiluList[i].name, SkiluList[i].scroe);
    }
}
