# The service centre's repairs journal (18), landscape: the filter block and nine columns.
Page rptGRNServ Width=823.5 Height=595.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=20 Width=70 Height=14 Caption="Промежуток с" FontSize=9
Label lbReport(0) Left=90 Top=20 Width=60 Height=14 Caption="Начало" FontSize=9 FontBold=True
Label lbReport(1) Left=150 Top=20 Width=20 Height=14 Caption="по" FontSize=9
Label lbReport(3) Left=170 Top=20 Width=60 Height=14 Caption="Конец" FontSize=9 FontBold=True
Label lbReport(4) Left=240 Top=18 Width=563.5 Height=16 Caption="Вид журнала" FontSize=11 FontBold=True Alignment=2
Label lbReport(5) Left=20 Top=40 Width=85 Height=13 Caption="Группа клиентов"
Label lbReport(6) Left=105 Top=40 Width=185 Height=13 Caption="" FontBold=True
Label lbReport(7) Left=300 Top=40 Width=45 Height=13 Caption="Клиент"
Label lbReport(8) Left=345 Top=40 Width=458.5 Height=13 Caption="" FontBold=True
Label lbReport(9) Left=20 Top=56 Width=85 Height=13 Caption="Производитель"
Label lbReport(10) Left=105 Top=56 Width=185 Height=13 Caption="" FontBold=True
Label lbReport(11) Left=300 Top=56 Width=70 Height=13 Caption="Тип аппарата"
Label lbReport(12) Left=370 Top=56 Width=433.5 Height=13 Caption="" FontBold=True
Frame fmHeader Left=20 Top=78 Width=783.5 Height=26
  Label lbReportF(20) Left=0 Top=0 Width=25 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=24.3 Top=0 Width=70 Height=26 Caption="Идентиф." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=93.6 Top=0 Width=75 Height=26 Caption="Дата приема" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=167.9 Top=0 Width=70 Height=26 Caption="Тип" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=237.2 Top=0 Width=100 Height=26 Caption="Аппарат" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=336.5 Top=0 Width=120 Height=26 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=455.8 Top=0 Width=75 Height=26 Caption="Выдан" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=530.1 Top=0 Width=100 Height=26 Caption="Состояние" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=629.4 Top=0 Width=154.1 Height=26 Caption="Описание" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=103.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=103.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=113.6 Top=103.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=187.9 Top=103.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=257.2 Top=103.3 Width=100 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=356.5 Top=103.3 Width=120 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData7(0) Left=475.8 Top=103.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData8(0) Left=550.1 Top=103.3 Width=100 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData9(0) Left=649.4 Top=103.3 Width=154.1 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame fmFooter Left=20 Top=567 Width=783.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=533.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
