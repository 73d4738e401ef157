/*
 * Keeps ready-made copies of a template and uses their active switch as the record of what is
 * free. AddObject enters a copy both in the list that is searched and in the set used for
 * membership tests, and Forget takes it out of both when the scene manager reports it destroyed.
 * The pool has to stay at one address, since its listener captures it.
 */
#include "Core/Pool/Pool.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

namespace Core
{

Pool::Pool(PoolSettings poolSettings) : settings(std::move(poolSettings))
{
    Engine::SceneManager::ObjectDestroyed().Add(this,
                                                [this](Engine::SceneObject& object) { Forget(object); });
    for (int i = 0; i < settings.size; ++i)
        AddObject();
}

Pool::~Pool()
{
    // Detached first, so destroying the copies doesn't call Forget while Clear walks the list.
    Engine::SceneManager::ObjectDestroyed().RemoveAll(this);
    Clear();
}

Engine::SceneObject* Pool::GetPooledObject()
{
    // The first free copy in creation order wins; one already marked destroyed is passed over even
    // if still listed.
    for (Engine::SceneObject* object : objects)
        if (!object->ActiveSelf() && !object->IsDestroyed())
        {
            object->SetActive(true);
            return object;
        }
    if (!settings.autoSizeIncrement)
    {
        Engine::Log::Error("[Pool] " + settings.name + " has no free object and may not grow");
        return nullptr;
    }
    Engine::SceneObject& object = AddObject();
    object.SetActive(true);
    return &object;
}

void Pool::ReturnToPoolEverything(bool resetParent)
{
    for (Engine::SceneObject* object : objects)
    {
        object->SetActive(false);
        if (resetParent) object->SetParent(settings.objectsContainer);
    }
}

void Pool::Clear()
{
    for (Engine::SceneObject* object : objects)
        Engine::Destroy(*object);
    objects.clear();
    members.clear();
}

Engine::SceneObject& Pool::AddObject()
{
    // Without a container, a copy joins whichever scene is current when it is made.
    Engine::Scene& scene = settings.objectsContainer ? settings.objectsContainer->OwnerScene()
                                                     : Engine::SceneManager::CurrentScene();
    Engine::SceneObject& object = scene.Instantiate(settings.prefab, settings.objectsContainer);
    object.SetActive(false);
    objects.push_back(&object);
    members.insert(&object);
    return object;
}

void Pool::Forget(Engine::SceneObject& object)
{
    // The event also reports objects of others, so the set is asked first and the list is searched
    // only for members.
    if (members.erase(&object)) std::erase(objects, &object);
}

} // namespace Core
