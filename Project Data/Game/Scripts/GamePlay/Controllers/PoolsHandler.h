#pragma once

namespace Core
{
class Pool;
}

namespace Pomora::Orevane
{

class CellBehaviour;
class GoldItemBehaviour;
class MineBehaviour;
class RailsBehaviour;

// The board's object pools, found by name in the scene's pool manager.
class PoolsHandler
{
public:
    static Core::Pool* cellsPool;
    static Core::Pool* railsPool;
    static Core::Pool* goldItemsPool;
    static Core::Pool* minesPool;

    static void Init();

    // Each throws std::logic_error("PoolsHandler was not initialized") before Init.
    static CellBehaviour& GetCell();
    static RailsBehaviour& GetRails();
    static GoldItemBehaviour& GetGoldItem();
    static MineBehaviour& GetMine();

    // Gold bars are also detached: they may be riding on the cart.
    static void ReturnToPoolEverything();
    static void ReturnRailsToPool();
};

} // namespace Pomora::Orevane
