# The goods price list (report 27): the centre's requisites, the title and the date, the
# column captions (the builder turns them into name, unit and price), group lines and
# the rows.
Page rptPrice Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbOrgan Left=20 Top=16 Width=528 Height=16 Caption="Организация" FontSize=12 FontBold=True
Label lbAdress Left=20 Top=33 Width=528 Height=14 Caption="Адресс" FontSize=10
Label lbPhone Left=20 Top=48 Width=528 Height=14 Caption="Телефоны" FontSize=10
Label lbReport(2) Left=20 Top=66 Width=400 Height=22 Caption="Прайс - лист" FontSize=16 FontBold=True
Label lbReport(0) Left=420 Top=70 Width=128 Height=16 Caption="01.01.2008" FontSize=10 Alignment=1
Frame fmHeader Left=20 Top=92 Width=528 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(21) Left=29.3 Top=0 Width=260 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(2) Left=288.6 Top=0 Width=102 Height=24 Caption="Заправка" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(22) Left=368.6 Top=0 Width=80 Height=24 Caption="Рециклинг" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(23) Left=447.9 Top=0 Width=80 Height=24 Caption="Производство" BorderStyle=1 Alignment=2 FontSize=9.75
End
Label lbGroup1(0) Left=20 Top=118 Width=528 Height=15 Caption="" FontSize=9 FontBold=True Alignment=2
Label lbData1(0) Left=20 Top=133 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=133 Width=260 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=308.6 Top=133 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=388.6 Top=133 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=467.9 Top=133 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790 Width=528 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=278 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
