/*
 * Hands out the board's cells, rails, gold items and mines from named pools and takes them back in
 * bulk. Init must run first, as it looks up the static pool pointers that the other methods use.
 * The typed getters share Take, which turns a pooled object into the component the caller wants.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"

#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolManager.h"
#include "Engine/SceneObject.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"

#include <stdexcept>

namespace Pomora::Orevane
{

Core::Pool* PoolsHandler::cellsPool = nullptr;
Core::Pool* PoolsHandler::railsPool = nullptr;
Core::Pool* PoolsHandler::goldItemsPool = nullptr;
Core::Pool* PoolsHandler::minesPool = nullptr;

namespace
{

// A null pool and an exhausted one throw different exceptions, so a setup error can be told from a
// pool that ran out. Objects in the pool must carry a T, since the component is dereferenced
// directly.
template <class T> T& Take(Core::Pool* pool)
{
    if (!pool) throw std::logic_error("PoolsHandler was not initialized");
    Engine::SceneObject* object = pool->GetPooledObject();
    if (!object) throw std::runtime_error("[PoolsHandler] pool " + pool->Name() + " is exhausted");
    return *object->GetComponent<T>();
}

} // namespace

void PoolsHandler::Init()
{
    cellsPool = Core::PoolManager::GetPoolByName("Cell");
    goldItemsPool = Core::PoolManager::GetPoolByName("GoldItem");
    minesPool = Core::PoolManager::GetPoolByName("MineObject");
    railsPool = Core::PoolManager::GetPoolByName("RailsBehaviour");
}

CellBehaviour& PoolsHandler::GetCell()
{
    return Take<CellBehaviour>(cellsPool);
}

RailsBehaviour& PoolsHandler::GetRails()
{
    return Take<RailsBehaviour>(railsPool);
}

GoldItemBehaviour& PoolsHandler::GetGoldItem()
{
    return Take<GoldItemBehaviour>(goldItemsPool);
}

MineBehaviour& PoolsHandler::GetMine()
{
    return Take<MineBehaviour>(minesPool);
}

void PoolsHandler::ReturnToPoolEverything()
{
    cellsPool->ReturnToPoolEverything();
    railsPool->ReturnToPoolEverything();
    goldItemsPool->ReturnToPoolEverything(true);
    minesPool->ReturnToPoolEverything();
}

// The completion sequence uses this to clear the track while the cells, gold items and mines stay
// out.
void PoolsHandler::ReturnRailsToPool()
{
    railsPool->ReturnToPoolEverything();
}

} // namespace Pomora::Orevane
