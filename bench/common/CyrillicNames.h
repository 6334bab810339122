#pragma once
// Names the generators build clients and workers from: Russian surnames (Ё included, as
// real lists hold it) and forms of business.
namespace bench {

inline const char* kSurnames[] = {"Иванов", "Петров", "Сидоров", "Ёлкин", "Ежов", "Жуков", "Абрамов", "Яковлев", "Смирнов",
                                  "Кузнецов", "Попов", "Васильев", "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов",
                                  "Волков", "Алексеев", "Лебедев", "Семёнов", "Егоров", "Павлов", "Козлов", "Степанов"};
inline const char* kKinds[] = {"ООО", "ЧП", "ОАО", "ИП", "ЗАО"};

}  // namespace bench
